/*
 * Declares the add-in's settings values, named by the caller's captions and matched by position,
 * so kCaptionIds and the calls below must keep the same order.
 */
#include "CChkbldsetting.h"

#include <CCommonRegSetting.h>

const std::array<UINT, CChkbldsetting::kCaptionCount> CChkbldsetting::kCaptionIds{
    61463, 14, 16, 21, 23, 26, 28, 71, 7142, 73, 74, 184, 76, 67, 68, 69, 70, 77, 78};

CChkbldsetting::CChkbldsetting(LPCWSTR, const std::array<CString, kCaptionCount>& captions)
    : CSettingsKey(L"Add-in", CString(kQelvaneProductKey) + L"\\Add-in")
{
    // Captions 0 to 12 name numbers; the six after them mix texts and numbers.
    for (int caption = 0; caption <= 12; ++caption)
        AddDoubleValue(captions[caption], 0.0);
    AddStringValue(captions[13], L"");
    AddStringValue(captions[14], L"");
    AddDoubleValue(captions[15], 0.0);
    AddStringValue(captions[16], L"");
    AddDoubleValue(captions[17], 0.0);
    AddDoubleValue(captions[18], 0.0);
    AddIntValue(kPartTypeName, 1);
}
