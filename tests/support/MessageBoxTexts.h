// The texts of the message boxes shown since the last look, oldest first; taking them
// clears the record.
#pragma once

#include <win32/observe.h>

#include <string>
#include <vector>

namespace qelvane::test
{
inline std::vector<std::wstring> TakeMessageBoxTexts()
{
    std::vector<std::wstring> texts;
    for (const auto& box : win32::observe::takeMessageBoxes())
        texts.push_back(box.text);
    return texts;
}
} // namespace qelvane::test
