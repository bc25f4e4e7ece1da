#include "CColorValue.h"

CColorValue::CColorValue(LPCWSTR name, COLORREF value) : CSettingsValue(name), m_value(value) {}

bool CColorValue::Write(const CSettingsKey& key) const
{
    return SetData(key, REG_DWORD, &m_value, sizeof m_value);
}

bool CColorValue::Read(const CSettingsKey& key)
{
    COLORREF stored = 0;
    if (!QueryFixedSize(key, &stored, sizeof stored))
        return false;
    m_value = stored;
    return true;
}
