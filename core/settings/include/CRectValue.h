// A rectangle setting, stored as the REG_SZ text "left top right bottom".
#pragma once

#include "CSettingsValue.h"

class CRectValue : public CSettingsValue
{
public:
    CRectValue(LPCWSTR name, const RECT& value);

    const RECT& GetValue() const { return m_value; }
    void SetValue(const RECT& value) { m_value = value; }

    bool Write(const CSettingsKey& key) const override;
    // A number missing from the stored text keeps its held value.
    bool Read(const CSettingsKey& key) override;

private:
    RECT m_value;
};
