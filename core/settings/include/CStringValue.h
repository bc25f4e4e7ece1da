// A text setting, stored as REG_SZ.
#pragma once

#include "CSettingsValue.h"

class CStringValue : public CSettingsValue
{
public:
    CStringValue(LPCWSTR name, LPCWSTR value);

    // Refers to the held text itself, so a later SetValue shows through it; copy the text to keep
    // it.
    const CString& GetValue() const { return m_value; }
    void SetValue(LPCWSTR value) { m_value = value; }

    bool Write(const CSettingsKey& key) const override;
    bool Read(const CSettingsKey& key) override;

private:
    CString m_value;
};
