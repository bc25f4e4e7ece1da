/*
 * Adds the language value before calling Load, because Load reads only children already present.
 */
#include "CCommonRegSetting.h"

IMPLEMENT_SERIAL(CCommonRegSetting, CSettingsKey, VERSIONABLE_SCHEMA | 1)

CCommonRegSetting::CCommonRegSetting()
    : CSettingsKey(L"CommonSettings", CString(kQelvaneProductKey) + L"\\CommonSettings")
{
    AddStringValue(L"CurrentLanguage", L"");
    Load();
}
