// The type names of a part file's features, each converted from the file's UTF-8 once: a
// part of many holes names one type thousands of times, and its features share one string.
#pragma once

#include "PartModel.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vortell::reading
{
class FeatureTypeNames
{
public:
    // The name of that UTF-8 text, shared with every feature of the same name.
    TypeName shared(std::string_view text);

private:
    // Looks up a view of the file's text without making a string of it.
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::unordered_map<std::string, TypeName, TextHash, std::equal_to<>> m_names;
};
} // namespace vortell::reading
