/*
 * Reads or writes a version number on a stream and remembers a failure, after which further
 * version calls return FALSE without touching the stream.
 */
#include "CStreamPropExchange.h"

CStreamPropExchange::CStreamPropExchange(IStream* stream, BOOL loading)
    : CPropExchange(loading), m_stream(stream)
{
}

BOOL CStreamPropExchange::ExchangeVersion(DWORD& loadedVersion, DWORD defaultVersion, BOOL convert)
{
    if (FAILED(m_result))
        return FALSE;
    if (m_bLoading)
    {
        DWORD stored = 0;
        ULONG read = 0;
        m_result = m_stream->Read(&stored, sizeof(stored), &read);
        // A read can succeed with fewer bytes than asked for, say 2 of 4, and that must not pass
        // for a version.
        if (SUCCEEDED(m_result) && read != sizeof(stored))
            m_result = STG_E_READFAULT;
        if (FAILED(m_result))
            return FALSE;
        loadedVersion = stored;
        m_dwVersion = stored;
        return TRUE;
    }
    // Converting stores the default version; otherwise the caller's loaded version is written
    // back.
    const DWORD version = convert ? defaultVersion : loadedVersion;
    m_result = m_stream->Write(&version, sizeof(version), nullptr);
    if (FAILED(m_result))
        return FALSE;
    m_dwVersion = version;
    return TRUE;
}
