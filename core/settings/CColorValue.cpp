/*
 * Keeps a colour setting in memory and stores it as a DWORD in the registry.
 */
#include "CColorValue.h"

CColorValue::CColorValue(LPCWSTR name, COLORREF value) : CSettingsValue(name), m_value(value) {}

bool CColorValue::Write(const CSettingsKey& key) const
{
    return SetFixed(key, REG_DWORD, m_value);
}

bool CColorValue::Read(const CSettingsKey& key)
{
    return QueryFixed(key, m_value);
}
