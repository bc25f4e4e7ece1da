// A 32-bit signed integer setting, stored as REG_DWORD.
#pragma once

#include "CSettingsValue.h"

class CIntValue : public CSettingsValue
{
public:
    CIntValue(LPCWSTR name, int value);

    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }

    bool Write(const CSettingsKey& key) const override;
    bool Read(const CSettingsKey& key) override;

private:
    int m_value;
};
