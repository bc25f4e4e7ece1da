// A control's properties exchanged with a stream a container holds.
#pragma once

#include "mfc/CPropExchange.h"

#include <objidl.h>

class CStreamPropExchange final : public CPropExchange
{
public:
    CStreamPropExchange(IStream* stream, BOOL loading);

    BOOL ExchangeVersion(DWORD& loadedVersion, DWORD defaultVersion, BOOL convert) override;

    // S_OK, or the first failure of the stream (STG_E_READFAULT for a stream
    // that ends too early).
    HRESULT Result() const { return m_result; }

private:
    IStream* m_stream;
    HRESULT m_result = S_OK;
};
