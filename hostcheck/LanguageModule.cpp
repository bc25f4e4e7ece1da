/*
 * Finds the resource module of the host's language, holds it for the object's lifetime and reads
 * strings from it. A step that fails leaves m_module null, which Text() answers with an empty
 * string.
 */
#include "LanguageModule.h"

#include <LanguageChoice.h>
#include <oleauto.h>

namespace qelvane::hostcheck
{
namespace
{
CString HostLanguage(IVortell* host)
{
    BSTR language = nullptr;
    if (host == nullptr || FAILED(host->GetLanguage(&language)) || language == nullptr)
        return {};
    // CString makes its own copy, so the BSTR can be freed before returning.
    const CString text(language);
    SysFreeString(language);
    return text;
}
} // namespace

LanguageModule::LanguageModule(IVortell* host)
{
    const CString language = HostLanguage(host);
    // The array is zeroed and one longer than the size passed, so even a truncated path ends in a
    // null.
    wchar_t program[1000] = {};
    if (language.IsEmpty() || GetModuleFileNameW(nullptr, program, 999) == 0)
        return;
    const CString path = LanguageFolderOf(program, language) + L"/velmorra.so";
    m_module = LoadLibraryW(path);
}

LanguageModule::~LanguageModule()
{
    if (m_module != nullptr)
        FreeLibrary(m_module);
}

CString LanguageModule::Text(UINT id) const
{
    CString text;
    if (m_module != nullptr)
        text.LoadString(m_module, id);
    return text;
}
} // namespace qelvane::hostcheck
