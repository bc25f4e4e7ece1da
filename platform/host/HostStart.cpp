/*
 * Creates the host application object for a revision and a language, refusing bad arguments before
 * anything is made. CreateVortellApplication is the C entry with fixed values for both;
 * GetHostControl reaches the control side of an application made here.
 */
#include "vortell/HostStart.h"

#include "VoApplication.h"

#include <algorithm>

namespace
{
// "major[.minor[.service]]": groups of digits joined by single dots.
bool IsRevisionText(const std::wstring& revision)
{
    if (revision.empty() || revision.front() == L'.' || revision.back() == L'.' ||
        revision.find(L"..") != std::wstring::npos)
        return false;
    return std::all_of(revision.begin(), revision.end(),
                       [](wchar_t c) { return c == L'.' || (c >= L'0' && c <= L'9'); }) &&
           std::count(revision.begin(), revision.end(), L'.') <= 2;
}
} // namespace

extern "C" HRESULT CreateVortellApplication(IVortell** application)
{
    return vortell::CreateVortellHost(L"26.0.0", L"english", application);
}

namespace vortell
{
std::wstring GetLastOpenError()
{
    return VoApplication::LastOpenError();
}

HRESULT CreateVortellHost(const std::wstring& revision, const std::wstring& language,
                          IVortell** application)
{
    if (application == nullptr)
        return E_POINTER;
    *application = nullptr;
    const auto& languages = HostLanguages();
    if (!IsRevisionText(revision) ||
        std::find(languages.begin(), languages.end(), language) == languages.end())
        return E_INVALIDARG;
    CComObject<VoApplication>* created = nullptr;
    if (const HRESULT hr = CComObject<VoApplication>::CreateInstance(&created); FAILED(hr))
        return hr;
    created->Initialise(revision, language);
    *application = created;
    // CreateInstance leaves the reference count at zero; this reference is the caller's to
    // release.
    created->AddRef();
    return S_OK;
}

HostControl* GetHostControl(IVortell* application)
{
    // Gives null for a null pointer or an application of another class.
    return dynamic_cast<VoApplication*>(application);
}
} // namespace vortell
