/*
 * Creates the application object for callers that know only IVortell, and passes on its last open
 * error.
 */
#include "vortell/VortellApplication.h"

#include "VoApplication.h"

extern "C" HRESULT CreateVortellApplication(IVortell** application)
{
    if (application == nullptr)
        return E_POINTER;
    *application = nullptr;
    CComObject<vortell::VoApplication>* created = nullptr;
    if (const HRESULT hr = CComObject<vortell::VoApplication>::CreateInstance(&created); FAILED(hr))
        return hr;
    *application = created;
    // CreateInstance leaves the reference count at zero; this is the caller's reference.
    created->AddRef();
    return S_OK;
}

namespace vortell
{
std::wstring GetLastOpenError()
{
    return VoApplication::LastOpenError();
}
} // namespace vortell
