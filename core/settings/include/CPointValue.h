// A point setting, stored as the REG_SZ text "x y".
#pragma once

#include "CSettingsValue.h"

class CPointValue : public CSettingsValue
{
public:
    CPointValue(LPCWSTR name, const POINT& value);

    const POINT& GetValue() const { return m_value; }
    void SetValue(const POINT& value) { m_value = value; }

    bool Write(const CSettingsKey& key) const override;
    // A number missing from the stored text keeps its held value.
    bool Read(const CSettingsKey& key) override;

private:
    POINT m_value;
};
