#include "vortell/JsonRead.h"

#include "PartModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using nlohmann::json;

namespace vortell
{
void FailAt(const JsonPlace& place, std::string message)
{
    throw JsonFault{place.pointer(), std::move(message)};
}

std::string Quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

void CheckMembers(const json& node, const JsonPlace& place,
                  std::initializer_list<std::string_view> allowed,
                  std::span<const std::string_view> alsoAllowed)
{
    if (!node.is_object())
        FailAt(place, "must be an object");
    for (const auto& [name, value] : node.items())
        if (std::ranges::find(allowed, name) == allowed.end() &&
            std::ranges::find(alsoAllowed, name) == alsoAllowed.end())
            FailAt(place.member(name), "unknown member");
}

const json* Optional(const json& node, std::string_view name)
{
    const auto found = node.find(name);
    return found == node.end() ? nullptr : &*found;
}

const json& Required(const json& node, const JsonPlace& place, std::string_view name)
{
    const json* value = Optional(node, name);
    if (value == nullptr)
        FailAt(place, "missing member " + Quoted(name));
    return *value;
}

const json* OptionalArray(const json& node, const JsonPlace& place, std::string_view name)
{
    const json* value = Optional(node, name);
    if (value != nullptr && !value->is_array())
        FailAt(place.member(name), "must be an array");
    return value;
}

const json& RequiredArray(const json& node, const JsonPlace& place, std::string_view name)
{
    const json& value = Required(node, place, name);
    if (!value.is_array())
        FailAt(place.member(name), "must be an array");
    return value;
}

double Number(const json& value, const JsonPlace& place)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        FailAt(place, "must be a finite number");
    const double number = value.get<double>();
    if (std::abs(number) > kLargestPartNumber)
        FailAt(place, "must lie between -1e6 and 1e6");
    if (number != 0.0 && std::abs(number) < kSmallestPartNumber)
        FailAt(place, "must be 0 or at least 1e-100 in size");
    return number;
}

double NonNegative(const json& value, const JsonPlace& place)
{
    const double number = Number(value, place);
    if (number < 0.0)
        FailAt(place, "must not be negative");
    return number;
}

std::array<double, 3> Vector(const json& value, const JsonPlace& place)
{
    if (!value.is_array() || value.size() != 3)
        FailAt(place, "must be an array of three numbers");
    return {Number(value[0], place.item(0)), Number(value[1], place.item(1)),
            Number(value[2], place.item(2))};
}

std::array<double, 3> Direction(const json& value, const JsonPlace& place)
{
    const auto [x, y, z] = Vector(value, place);
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length <= kLengthTolerance)
        FailAt(place, "must not be a zero vector");
    return {x / length, y / length, z / length};
}

bool Flag(const json& node, const JsonPlace& place, std::string_view name)
{
    const json* value = Optional(node, name);
    if (value == nullptr)
        return false;
    if (!value->is_boolean())
        FailAt(place.member(name), "must be true or false");
    return value->get<bool>();
}

std::string_view RequiredString(const json& node, const JsonPlace& place, std::string_view name)
{
    const json& value = Required(node, place, name);
    if (!value.is_string())
        FailAt(place.member(name), "must be a string");
    return value.get_ref<const std::string&>();
}

int NamedCode(const json& node, const JsonPlace& place, std::string_view name,
              std::span<const std::string_view> names)
{
    const std::string_view text = RequiredString(node, place, name);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return static_cast<int>(i);
    std::string expected;
    for (auto candidate : names)
        expected += (expected.empty() ? "" : ", ") + Quoted(candidate);
    FailAt(place.member(name), "unknown value " + Quoted(text) + "; expected one of " + expected);
}
} // namespace vortell
