// One exchange of a control's persistent properties: loading them (from a stream,
// or their defaults when the control is reset) or saving them. The control's
// DoPropExchange makes the same calls either way.
#pragma once

#include <windows.h>

class CPropExchange
{
public:
    virtual ~CPropExchange() = default;
    CPropExchange(const CPropExchange&) = delete;
    CPropExchange& operator=(const CPropExchange&) = delete;

    BOOL IsLoading() const { return m_bLoading; }
    // The version of the properties being exchanged, once ExchangeVersion ran.
    DWORD GetVersion() const { return m_dwVersion; }

    // Loading: reads the stored version into loadedVersion. Saving: writes
    // defaultVersion when convert is set, else loadedVersion. FALSE when the
    // version cannot be read or written.
    virtual BOOL ExchangeVersion(DWORD& loadedVersion, DWORD defaultVersion, BOOL convert) = 0;

protected:
    explicit CPropExchange(BOOL loading) : m_bLoading(loading) {}

    BOOL m_bLoading;
    DWORD m_dwVersion = 0;
};
