// A colour setting (0x00BBGGRR), stored as REG_DWORD.
#pragma once

#include "CSettingsValue.h"

class CColorValue : public CSettingsValue
{
public:
    CColorValue(LPCWSTR name, COLORREF value);

    COLORREF GetValue() const { return m_value; }
    // Changes the held colour only; the registry keeps the old one until Write is called with the
    // settings key.
    void SetValue(COLORREF value) { m_value = value; }

    bool Write(const CSettingsKey& key) const override;
    bool Read(const CSettingsKey& key) override;

private:
    COLORREF m_value;
};
