/*
 * Reads and writes one drawing flag in the part's display state and records both calls there. The
 * object keeps no copy, so settings objects of the same part agree.
 */
#include "VoDisplaySettings.h"

namespace vortell
{
STDMETHODIMP VoDisplaySettings::GetCullBehindTransparent(VARIANT_BOOL* cull)
{
    if (cull == nullptr)
        return E_POINTER;
    PartDisplay& display = m_entities->display();
    display.record(L"GetCullBehindTransparent");
    *cull = display.cullBehindTransparent() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoDisplaySettings::SetCullBehindTransparent(VARIANT_BOOL cull)
{
    PartDisplay& display = m_entities->display();
    display.record(std::wstring(L"SetCullBehindTransparent ") +
                   (cull != VARIANT_FALSE ? L"1" : L"0"));
    // Anything but VARIANT_FALSE turns it on, so 1 works as well as VARIANT_TRUE, which is -1.
    display.setCullBehindTransparent(cull != VARIANT_FALSE);
    return S_OK;
}
} // namespace vortell
