// Reading values of a part file with checks that name the place of a fault. The host's
// part-file reader and the kernels' record readers share them, so that a fault reads the
// same wherever it is met.
#pragma once

#include "JsonPlace.h"
#include "JsonTape.h"
#include "VortellApi.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vortell
{
// A value that is not what it should be. The readers catch it where they can name the file
// or turn it into their own error.
struct VORTELL_API JsonFault
{
    std::string place; // a JSON pointer; empty for the top level
    std::string message;
};

// Throws JsonFault.
[[noreturn]] VORTELL_API void FailAt(const JsonPlace& place, std::string message);

// The text in double quotes, as messages cite names and values.
VORTELL_API std::string Quoted(std::string_view text);

// Fails unless the node is an object with no members but those allowed.
VORTELL_API void CheckMembers(const nlohmann::json& node, const JsonPlace& place,
                              std::initializer_list<std::string_view> allowed,
                              std::span<const std::string_view> alsoAllowed = {});

// The member of that name; null when there is none.
VORTELL_API const nlohmann::json* Optional(const nlohmann::json& node, std::string_view name);
VORTELL_API const nlohmann::json& Required(const nlohmann::json& node, const JsonPlace& place,
                                           std::string_view name);
// As Optional and Required, for members that must be arrays.
VORTELL_API const nlohmann::json* OptionalArray(const nlohmann::json& node, const JsonPlace& place,
                                                std::string_view name);
VORTELL_API const nlohmann::json& RequiredArray(const nlohmann::json& node, const JsonPlace& place,
                                                std::string_view name);

// Numbers of a part file stay far from the limits of a double, so that no sum, product or
// ratio of them overflows to infinity and no divisor vanishes.
constexpr double kLargestPartNumber = 1e6;
constexpr double kSmallestPartNumber = 1e-100;

// A finite number from -kLargestPartNumber to kLargestPartNumber, 0 or at least
// kSmallestPartNumber in size.
VORTELL_API double Number(const nlohmann::json& value, const JsonPlace& place);
VORTELL_API double NonNegative(const nlohmann::json& value, const JsonPlace& place);
// Three numbers [x, y, z].
VORTELL_API std::array<double, 3> Vector(const nlohmann::json& value, const JsonPlace& place);
// Three numbers that are not a zero vector, scaled to length 1.
VORTELL_API std::array<double, 3> Direction(const nlohmann::json& value, const JsonPlace& place);

// A member that is true or false; false when it is left out.
VORTELL_API bool Flag(const nlohmann::json& node, const JsonPlace& place, std::string_view name);

VORTELL_API std::string_view RequiredString(const nlohmann::json& node, const JsonPlace& place,
                                            std::string_view name);

// The position in `names` of the text of a required member.
VORTELL_API int NamedCode(const nlohmann::json& node, const JsonPlace& place, std::string_view name,
                          std::span<const std::string_view> names);

// The same readings of a value kept on a tape. An object's unknown members are reported in
// the order of their names, as for a tree.
VORTELL_API void CheckMembers(const TapeValue& node, const JsonPlace& place,
                              std::initializer_list<std::string_view> allowed,
                              std::span<const std::string_view> alsoAllowed = {});
VORTELL_API TapeMember Optional(const TapeValue& node, std::string_view name);
VORTELL_API TapeValue Required(const TapeValue& node, const JsonPlace& place,
                               std::string_view name);
VORTELL_API TapeMember OptionalArray(const TapeValue& node, const JsonPlace& place,
                                     std::string_view name);
VORTELL_API TapeValue RequiredArray(const TapeValue& node, const JsonPlace& place,
                                    std::string_view name);
VORTELL_API double Number(const TapeValue& value, const JsonPlace& place);
VORTELL_API double NonNegative(const TapeValue& value, const JsonPlace& place);
VORTELL_API std::array<double, 3> Vector(const TapeValue& value, const JsonPlace& place);
VORTELL_API std::array<double, 3> Direction(const TapeValue& value, const JsonPlace& place);
VORTELL_API bool Flag(const TapeValue& node, const JsonPlace& place, std::string_view name);
VORTELL_API std::string_view RequiredString(const TapeValue& node, const JsonPlace& place,
                                            std::string_view name);
VORTELL_API int NamedCode(const TapeValue& node, const JsonPlace& place, std::string_view name,
                          std::span<const std::string_view> names);
} // namespace vortell
