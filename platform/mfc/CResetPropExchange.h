// A control's properties loaded with their defaults: a new control's state.
#pragma once

#include "mfc/CPropExchange.h"

class CResetPropExchange final : public CPropExchange
{
public:
    CResetPropExchange() : CPropExchange(TRUE) {}

    BOOL ExchangeVersion(DWORD& loadedVersion, DWORD defaultVersion, BOOL) override
    {
        loadedVersion = defaultVersion;
        m_dwVersion = defaultVersion;
        return TRUE;
    }
};
