/*
 * Stores a text setting as REG_SZ; a failed read keeps the value already held.
 */
#include "CStringValue.h"

CStringValue::CStringValue(LPCWSTR name, LPCWSTR value) : CSettingsValue(name), m_value(value) {}

bool CStringValue::Write(const CSettingsKey& key) const
{
    return SetText(key, m_value);
}

bool CStringValue::Read(const CSettingsKey& key)
{
    return QueryText(key, m_value);
}
