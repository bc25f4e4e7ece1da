/*
 * Stores a point setting as one text value, x first and then y, so the point (3, -4) is written as
 * "3 -4".
 */
#include "CPointValue.h"

CPointValue::CPointValue(LPCWSTR name, const POINT& value) : CSettingsValue(name), m_value(value) {}

bool CPointValue::Write(const CSettingsKey& key) const
{
    CString text;
    text.Format(L"%ld %ld", m_value.x, m_value.y);
    return SetText(key, text);
}

bool CPointValue::Read(const CSettingsKey& key)
{
    CString text;
    if (!QueryText(key, text))
        return false;
    swscanf_s(text, L"%d %d", &m_value.x, &m_value.y);
    return true;
}
