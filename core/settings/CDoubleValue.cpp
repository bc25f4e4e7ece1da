#include "CDoubleValue.h"

CDoubleValue::CDoubleValue(LPCWSTR name, double value) : CSettingsValue(name), m_value(value) {}

bool CDoubleValue::Write(const CSettingsKey& key) const
{
    return SetData(key, REG_BINARY, &m_value, sizeof m_value);
}

bool CDoubleValue::Read(const CSettingsKey& key)
{
    double stored = 0.0;
    if (!QueryFixedSize(key, &stored, sizeof stored))
        return false;
    m_value = stored;
    return true;
}
