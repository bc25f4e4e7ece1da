/*
 * Keeps an integer setting in memory and stores it as a DWORD in the registry.
 */
#include "CIntValue.h"

CIntValue::CIntValue(LPCWSTR name, int value) : CSettingsValue(name), m_value(value) {}

bool CIntValue::Write(const CSettingsKey& key) const
{
    return SetFixed(key, REG_DWORD, m_value);
}

bool CIntValue::Read(const CSettingsKey& key)
{
    return QueryFixed(key, m_value);
}
