// The settings shared by every library: the key "CommonSettings" with the
// user-interface language "CurrentLanguage". Constructing it loads it.
#pragma once

#include "CSettingsKey.h"

// The product key below HKEY_CURRENT_USER; each settings key is one sub-key of it.
inline constexpr wchar_t kQelvaneProductKey[] = L"Software\\Vortell\\Vortell 2026\\Qelvane";

class CCommonRegSetting : public CSettingsKey
{
    DECLARE_SERIAL(CCommonRegSetting)

public:
    CCommonRegSetting();
};
