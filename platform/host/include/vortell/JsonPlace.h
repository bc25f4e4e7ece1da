// Where a value sits in a part file, rendered as a JSON pointer only when a fault is
// reported, so that reading a large file builds no strings. The host's part-file reader
// and the kernels' record readers name places alike with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vortell
{
struct JsonPlace
{
    const JsonPlace* parent = nullptr;
    std::string_view key; // the root's key is the pointer of the value it stands for
    std::size_t index = 0;
    bool isIndex = false;

    JsonPlace member(std::string_view name) const { return {this, name, 0, false}; }
    JsonPlace item(std::size_t i) const { return {this, {}, i, true}; }

    std::string pointer() const
    {
        if (parent == nullptr)
            return std::string(key);
        std::string text = parent->pointer() + '/';
        if (isIndex)
            return text + std::to_string(index);
        for (char c : key)
        {
            if (c == '~')
                text += "~0";
            else if (c == '/')
                text += "~1";
            else
                text += c;
        }
        return text;
    }
};
} // namespace vortell
