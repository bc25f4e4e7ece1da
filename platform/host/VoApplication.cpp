#include "VoApplication.h"

#include "BstrCopy.h"
#include "PartFileReader.h"
#include "VoModeler.h"

#include <win32/utf8.h>

#include <filesystem>

namespace vortell
{
namespace
{
thread_local std::wstring lastOpenError;

constexpr const wchar_t* kRevision = L"26.0.0";
constexpr const wchar_t* kLanguage = L"english";

// One name per file, so that a file opened again by another path is found.
std::filesystem::path canonicalPath(const std::filesystem::path& path)
{
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::absolute(path, error) : canonical;
}
} // namespace

HRESULT VoApplication::FinalConstruct()
{
    CComObject<VoModeler>* modeler = nullptr;
    if (const HRESULT hr = CComObject<VoModeler>::CreateInstance(&modeler); FAILED(hr))
        return hr;
    m_modeler = modeler;
    return S_OK;
}

const std::wstring& VoApplication::LastOpenError()
{
    return lastOpenError;
}

STDMETHODIMP VoApplication::GetRevision(BSTR* revision)
{
    return CopyToBstr(kRevision, revision);
}

STDMETHODIMP VoApplication::GetLanguage(BSTR* language)
{
    return CopyToBstr(kLanguage, language);
}

STDMETHODIMP VoApplication::GetActiveDocument(IModelDoc2** document)
{
    if (document == nullptr)
        return E_POINTER;
    m_active.CopyTo(document);
    return m_active ? S_OK : S_FALSE;
}

STDMETHODIMP VoApplication::GetGeometryEngine(IModeler** modeler)
{
    return m_modeler.CopyTo(modeler);
}

STDMETHODIMP VoApplication::OpenPart(LPCWSTR path, IModelDoc2** document)
{
    if (path == nullptr || document == nullptr)
        return E_POINTER;
    *document = nullptr;
    const std::filesystem::path file = canonicalPath(std::filesystem::path(win32::toUtf8(path)));
    for (const auto& open : m_documents)
        if (open->path() == file)
        {
            lastOpenError.clear();
            m_active = open.p;
            return m_active.CopyTo(document);
        }

    PartModel model;
    try
    {
        model = ReadPartFile(file);
    }
    catch (const PartFileError& error)
    {
        lastOpenError = win32::fromUtf8(error.what());
        return VO_E_BADPARTFILE;
    }
    catch (const std::bad_alloc&)
    {
        lastOpenError = L"not enough memory to read " + win32::fromUtf8(file.string());
        return E_OUTOFMEMORY;
    }

    CComObject<VoPartDocument>* created = nullptr;
    if (const HRESULT hr = CComObject<VoPartDocument>::CreateInstance(&created); FAILED(hr))
    {
        lastOpenError = L"cannot create the document of " + win32::fromUtf8(file.string());
        return hr;
    }
    const CComPtr<CComObject<VoPartDocument>> opened(created);
    created->Initialise(file, std::move(model));
    m_documents.push_back(opened);
    m_active = created;
    lastOpenError.clear();
    return m_active.CopyTo(document);
}
} // namespace vortell
