/*
 * Stores a rectangle setting as one text value. Write and Read must keep the same order: left 1,
 * top 2, right 30, bottom 40 gives "1 2 30 40".
 */
#include "CRectValue.h"

CRectValue::CRectValue(LPCWSTR name, const RECT& value) : CSettingsValue(name), m_value(value) {}

bool CRectValue::Write(const CSettingsKey& key) const
{
    CString text;
    text.Format(L"%ld %ld %ld %ld", m_value.left, m_value.top, m_value.right, m_value.bottom);
    return SetText(key, text);
}

bool CRectValue::Read(const CSettingsKey& key)
{
    CString text;
    if (!QueryText(key, text))
        return false;
    swscanf_s(text, L"%ld %ld %ld %ld", &m_value.left, &m_value.top, &m_value.right,
              &m_value.bottom);
    return true;
}
