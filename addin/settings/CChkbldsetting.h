// The registry key "Add-in" under the product key that stores the rule limits, the
// standard-drill texts and the process. Its values are named by captions in the
// user-interface language, which the owner loads and passes in.
#pragma once

#include <CSettingsKey.h>

#include <array>

class CChkbldsetting : public CSettingsKey
{
public:
    // Captions 0 to 12 name limits 0 to 12, 13 and 14 standard-drill texts 0 and 1, 15 the
    // drill tolerance, 16 standard-drill text 3, 17 and 18 limits 13 and 14.
    static constexpr int kCaptionCount = 19;
    // The string ids of the captions, in caption order.
    static const std::array<UINT, kCaptionCount> kCaptionIds;
    static constexpr const wchar_t* kPartTypeName = L"PartType";

    // name is not used; the key is always "Add-in".
    CChkbldsetting(LPCWSTR name, const std::array<CString, kCaptionCount>& captions);
};
