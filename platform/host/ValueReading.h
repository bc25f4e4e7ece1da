// The checked reading of part-file values (vortell/JsonRead.h), written once for a
// nlohmann::json tree and for a JsonTape value: the part-file reader reads the elements of
// a file from either, and both must take and refuse exactly the same.
#pragma once

#include "PartModel.h"
#include "vortell/JsonRead.h"
#include "vortell/JsonTape.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vortell::reading
{
// The faults of an element's members, worded once for every reader. They are out of line:
// no sound file meets them, and the readers that would build their texts stay small.
[[noreturn]] void FailNotObject(const JsonPlace& place);
[[noreturn]] void FailMissingMember(const JsonPlace& place, std::string_view name);
// `place` is the place of the member.
[[noreturn]] void FailNotArray(const JsonPlace& place);
// `place` is the place of the object.
[[noreturn]] void FailUnknownMember(const JsonPlace& place, std::string_view name);

// The member of that name: something that reads as a pointer to it, null when there is none.
inline const nlohmann::json* Optional(const nlohmann::json& node, std::string_view name)
{
    const auto found = node.find(name);
    return found == node.end() ? nullptr : &*found;
}

inline TapeMember Optional(const TapeValue& node, std::string_view name)
{
    return TapeMember(node.member(name));
}

// A string's text.
inline std::string_view Text(const nlohmann::json& value)
{
    return value.get_ref<const std::string&>();
}

inline std::string_view Text(const TapeValue& value)
{
    return value.text();
}

// Calls `visit` with the name of each member of an object.
template <class Visit>
void ForEachMemberName(const nlohmann::json& node, Visit visit)
{
    for (const auto& [name, value] : node.items())
        visit(std::string_view(name));
}

template <class Node>
void CheckMembers(const Node& node, const JsonPlace& place,
                  std::initializer_list<std::string_view> allowed,
                  std::span<const std::string_view> alsoAllowed = {})
{
    if (!node.is_object())
        FailNotObject(place);
    // A tree keeps its members in the order of their names, a tape in the order of the text:
    // the first unknown name in name order is the one reported by both.
    std::optional<std::string_view> unknown;
    ForEachMemberName(node,
                      [&](std::string_view name)
                      {
                          const auto named = [&](std::string_view candidate)
                          { return SameText(candidate, name); };
                          if (std::ranges::none_of(allowed, named) &&
                              std::ranges::none_of(alsoAllowed, named) &&
                              (!unknown || name < *unknown))
                              unknown = name;
                      });
    if (unknown)
        FailUnknownMember(place, *unknown);
}

// The same for a tape's object, whose members are looked at in place: this runs for every
// element of a large file.
inline void CheckMembers(const TapeValue& node, const JsonPlace& place,
                         std::initializer_list<std::string_view> allowed,
                         std::span<const std::string_view> alsoAllowed = {})
{
    if (!node.is_object())
        FailNotObject(place);
    const auto known = [&](std::string_view name)
    {
        for (const std::string_view candidate : allowed)
            if (SameText(candidate, name))
                return true;
        for (const std::string_view candidate : alsoAllowed)
            if (SameText(candidate, name))
                return true;
        return false;
    };
    for (auto member = node.begin(); member != node.end(); ++member)
        if (std::string_view unknown = (*member).key(); !known(unknown))
        {
            // The first unknown name in name order, as for a tree.
            for (auto other = std::next(member); other != node.end(); ++other)
                if (const std::string_view name = (*other).key(); name < unknown && !known(name))
                    unknown = name;
            FailUnknownMember(place, unknown);
        }
}

template <class Node>
decltype(auto) Required(const Node& node, const JsonPlace& place, std::string_view name)
{
    const auto value = reading::Optional(node, name);
    if (!value)
        FailMissingMember(place, name);
    return *value;
}

template <class Node>
auto OptionalArray(const Node& node, const JsonPlace& place, std::string_view name)
{
    const auto value = reading::Optional(node, name);
    if (value && !value->is_array())
        FailNotArray(place.member(name));
    return value;
}

template <class Node>
decltype(auto) RequiredArray(const Node& node, const JsonPlace& place, std::string_view name)
{
    decltype(auto) value = reading::Required(node, place, name);
    if (!value.is_array())
        FailNotArray(place.member(name));
    return value;
}

// The fault of a number that is not finite, too large or too small.
[[noreturn]] void FailNumber(const JsonPlace& place, double number);

// One test lets a sound number through: a part file has hundreds of thousands.
template <class Node>
double Number(const Node& value, const JsonPlace& place)
{
    if (!value.is_number())
        FailAt(place, "must be a finite number");
    const double number = value.template get<double>();
    const double size = std::abs(number);
    if (!(size <= kLargestPartNumber) || (size < kSmallestPartNumber && number != 0.0))
        FailNumber(place, number);
    return number;
}

// The same for a tape's value: a value that is no number reads as 0, so that a sound number
// other than 0 passes the one test before its kind is looked at.
inline double Number(const TapeValue& value, const JsonPlace& place)
{
    const double number = value.get<double>();
    const double size = std::abs(number);
    if (size <= kLargestPartNumber && size >= kSmallestPartNumber)
        return number;
    if (!value.is_number())
        FailAt(place, "must be a finite number");
    if (number != 0.0)
        FailNumber(place, number);
    return number;
}

template <class Node>
double NonNegative(const Node& value, const JsonPlace& place)
{
    const double number = reading::Number(value, place);
    if (number < 0.0)
        FailAt(place, "must not be negative");
    return number;
}

template <class Node>
std::array<double, 3> Vector(const Node& value, const JsonPlace& place)
{
    if (!value.is_array() || value.size() != 3)
        FailAt(place, "must be an array of three numbers");
    std::array<double, 3> vector{};
    std::size_t i = 0;
    for (const auto& coordinate : value)
    {
        vector[i] = reading::Number(coordinate, place.item(i));
        ++i;
    }
    return vector;
}

// The same for a tape's array, without stepping from element to element: a number is one
// entry, so the coordinates are the three entries after the array's, as far as the first
// that is not a number, which is the fault.
inline std::array<double, 3> Vector(const TapeValue& value, const JsonPlace& place)
{
    if (!value.is_array() || value.size() != 3)
        FailAt(place, "must be an array of three numbers");
    std::array<double, 3> vector;
    for (std::uint32_t i = 0; i < 3; ++i)
        vector[i] = reading::Number(TapeValue(value.tape(), value.index() + 1 + i), place.item(i));
    return vector;
}

template <class Node>
std::array<double, 3> Direction(const Node& value, const JsonPlace& place)
{
    const auto [x, y, z] = reading::Vector(value, place);
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length <= kLengthTolerance)
        FailAt(place, "must not be a zero vector");
    return {x / length, y / length, z / length};
}

template <class Node>
bool Boolean(const Node& value, const JsonPlace& place)
{
    if (!value.is_boolean())
        FailAt(place, "must be true or false");
    return value.template get<bool>();
}

template <class Node>
bool Flag(const Node& node, const JsonPlace& place, std::string_view name)
{
    const auto value = reading::Optional(node, name);
    return value && reading::Boolean(*value, place.member(name));
}

template <class Node>
std::string_view String(const Node& value, const JsonPlace& place)
{
    if (!value.is_string())
        FailAt(place, "must be a string");
    return Text(value);
}

template <class Node>
std::string_view RequiredString(const Node& node, const JsonPlace& place, std::string_view name)
{
    return reading::String(reading::Required(node, place, name), place.member(name));
}

// `text` is none of `names`.
[[noreturn]] void FailUnknownValue(const JsonPlace& place, std::string_view text,
                                   std::span<const std::string_view> names);

// The position of a string among `names`: a span, or an array of names fixed where it is
// called (the kinds of an element), whose count is then known and whose names are compared
// with the text inline, a test of length or two before the bytes.
template <class Node, class Names>
int Named(const Node& value, const JsonPlace& place, const Names& names)
{
    const std::string_view text = reading::String(value, place);
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (SameText(names[i], text))
            return static_cast<int>(i);
    FailUnknownValue(place, text, names);
}

template <class Node>
int NamedCode(const Node& node, const JsonPlace& place, std::string_view name,
              std::span<const std::string_view> names)
{
    return reading::Named(reading::Required(node, place, name), place.member(name), names);
}

// Room for the decimal text of any 64-bit integer.
using RecordIdDigits = std::array<char, 24>;

// The decimal text of an integer written into `digits`; nothing for any other value.
template <class Node>
std::optional<std::string_view> IntegerIdView(const Node& id, RecordIdDigits& digits)
{
    const auto decimal = [&](auto number) -> std::string_view
    {
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return {digits.data(), static_cast<std::size_t>(end - digits.data())};
    };
    if (id.is_number_unsigned())
        return decimal(id.template get<std::uint64_t>());
    if (id.is_number_integer())
        return decimal(id.template get<std::int64_t>());
    return std::nullopt;
}

// The text of a face or edge id without a copy: a view of a non-empty string, or of an
// integer's decimal text written into `digits`; nothing for any other value. A part file's
// ids are mostly strings, which take no more than a test of the kind.
template <class Node>
std::optional<std::string_view> RecordIdView(const Node& id, RecordIdDigits& digits)
{
    if (!id.is_string())
        return IntegerIdView(id, digits);
    const std::string_view text = Text(id);
    if (text.empty())
        return std::nullopt;
    return text;
}

// The text of a face or edge id: a non-empty string, or an integer standing for its decimal
// text; nothing for any other value.
template <class Node>
std::optional<std::string> RecordIdText(const Node& id)
{
    RecordIdDigits digits;
    const auto text = RecordIdView(id, digits);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}
} // namespace vortell::reading
