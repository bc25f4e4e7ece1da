/*
 * Keeps a floating-point setting in memory and stores it in the registry as binary data.
 */
#include "CDoubleValue.h"

CDoubleValue::CDoubleValue(LPCWSTR name, double value) : CSettingsValue(name), m_value(value) {}

bool CDoubleValue::Write(const CSettingsKey& key) const
{
    return SetFixed(key, REG_BINARY, m_value);
}

bool CDoubleValue::Read(const CSettingsKey& key)
{
    return QueryFixed(key, m_value);
}
