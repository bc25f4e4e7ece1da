#include "CIntValue.h"

CIntValue::CIntValue(LPCWSTR name, int value) : CSettingsValue(name), m_value(value) {}

bool CIntValue::Write(const CSettingsKey& key) const
{
    const DWORD data = static_cast<DWORD>(m_value);
    return SetData(key, REG_DWORD, &data, sizeof data);
}

bool CIntValue::Read(const CSettingsKey& key)
{
    DWORD stored = 0;
    if (!QueryFixedSize(key, &stored, sizeof stored))
        return false;
    m_value = static_cast<int>(stored);
    return true;
}
