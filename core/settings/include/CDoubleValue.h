// A double setting, stored as its 8 bytes in REG_BINARY.
#pragma once

#include "CSettingsValue.h"

class CDoubleValue : public CSettingsValue
{
public:
    CDoubleValue(LPCWSTR name, double value);

    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }

    bool Write(const CSettingsKey& key) const override;
    bool Read(const CSettingsKey& key) override;

private:
    double m_value;
};
