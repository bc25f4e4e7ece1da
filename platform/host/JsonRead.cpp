/*
 * Offers the checked reading of JSON values as plain functions, in one set for nlohmann trees and
 * one for TapeValue. Each reading function passes its arguments on to the one of the same name in
 * the reading namespace, so a caller can read either form of a document with the same calls.
 * FailAt and Quoted do their own work: one throws the fault with its place, the other puts a text
 * in quotes.
 */
#include "vortell/JsonRead.h"

#include "ValueReading.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace vortell
{
void FailAt(const JsonPlace& place, std::string message)
{
    // Control does not come back from here. The place is turned into its pointer text only now,
    // when there is a fault to report.
    throw JsonFault{place.pointer(), std::move(message)};
}

std::string Quoted(std::string_view text)
{
    // The text goes in as it is, with nothing escaped: a quote inside it stays a bare quote.
    return '"' + std::string(text) + '"';
}

void CheckMembers(const json& node, const JsonPlace& place,
                  std::initializer_list<std::string_view> allowed,
                  std::span<const std::string_view> alsoAllowed)
{
    // The reading:: prefix is needed in all these functions: without it the call would pick this
    // same overload and recurse without end.
    reading::CheckMembers(node, place, allowed, alsoAllowed);
}

const json* Optional(const json& node, std::string_view name)
{
    // The result is a bare pointer that owns nothing, so the tree must outlive its use.
    return reading::Optional(node, name);
}

const json& Required(const json& node, const JsonPlace& place, std::string_view name)
{
    return reading::Required(node, place, name);
}

const json* OptionalArray(const json& node, const JsonPlace& place, std::string_view name)
{
    return reading::OptionalArray(node, place, name);
}

const json& RequiredArray(const json& node, const JsonPlace& place, std::string_view name)
{
    return reading::RequiredArray(node, place, name);
}

double Number(const json& value, const JsonPlace& place)
{
    return reading::Number(value, place);
}

double NonNegative(const json& value, const JsonPlace& place)
{
    return reading::NonNegative(value, place);
}

std::array<double, 3> Vector(const json& value, const JsonPlace& place)
{
    // The three numbers come back by value and do not depend on the tree afterwards.
    return reading::Vector(value, place);
}

std::array<double, 3> Direction(const json& value, const JsonPlace& place)
{
    return reading::Direction(value, place);
}

bool Flag(const json& node, const JsonPlace& place, std::string_view name)
{
    return reading::Flag(node, place, name);
}

std::string_view RequiredString(const json& node, const JsonPlace& place, std::string_view name)
{
    // The view owns no characters; a caller that keeps the string longer than the document must
    // copy it.
    return reading::RequiredString(node, place, name);
}

int NamedCode(const json& node, const JsonPlace& place, std::string_view name,
              std::span<const std::string_view> names)
{
    return reading::NamedCode(node, place, name, names);
}

// From here on the same functions for a tape. A change to a signature above needs its counterpart
// here, or code written for both forms no longer compiles for one.
void CheckMembers(const TapeValue& node, const JsonPlace& place,
                  std::initializer_list<std::string_view> allowed,
                  std::span<const std::string_view> alsoAllowed)
{
    reading::CheckMembers(node, place, allowed, alsoAllowed);
}

TapeMember Optional(const TapeValue& node, std::string_view name)
{
    // Comes back by value where the tree form gives a pointer, since a tape holds no json objects
    // to point at.
    return reading::Optional(node, name);
}

TapeValue Required(const TapeValue& node, const JsonPlace& place, std::string_view name)
{
    // A TapeValue stands for an index in its tape, so the tape must stay alive while the value is
    // read.
    return reading::Required(node, place, name);
}

TapeMember OptionalArray(const TapeValue& node, const JsonPlace& place, std::string_view name)
{
    return reading::OptionalArray(node, place, name);
}

TapeValue RequiredArray(const TapeValue& node, const JsonPlace& place, std::string_view name)
{
    return reading::RequiredArray(node, place, name);
}

double Number(const TapeValue& value, const JsonPlace& place)
{
    return reading::Number(value, place);
}

double NonNegative(const TapeValue& value, const JsonPlace& place)
{
    return reading::NonNegative(value, place);
}

std::array<double, 3> Vector(const TapeValue& value, const JsonPlace& place)
{
    return reading::Vector(value, place);
}

std::array<double, 3> Direction(const TapeValue& value, const JsonPlace& place)
{
    return reading::Direction(value, place);
}

bool Flag(const TapeValue& node, const JsonPlace& place, std::string_view name)
{
    return reading::Flag(node, place, name);
}

std::string_view RequiredString(const TapeValue& node, const JsonPlace& place,
                                std::string_view name)
{
    return reading::RequiredString(node, place, name);
}

int NamedCode(const TapeValue& node, const JsonPlace& place, std::string_view name,
              std::span<const std::string_view> names)
{
    return reading::NamedCode(node, place, name, names);
}
} // namespace vortell
