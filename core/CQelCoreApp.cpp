#include "CQelCoreApp.h"

#include <CCommonRegSetting.h>

#include <algorithm>
#include <iterator>

namespace
{
// Names of the language folders that exist; compared case-sensitively.
constexpr const wchar_t* AcceptedLanguages[] = {
    L"chinese-simplified",
    L"chinese",
    L"czech",
    L"english",
    L"french",
    L"german",
    L"italian",
    L"japanese",
    L"korean",
    L"polish",
    L"russian",
    L"portuguese-brazilian",
    L"spanish",
    L"turkish",
};

bool IsAcceptedLanguage(const CString& language)
{
    return std::any_of(std::begin(AcceptedLanguages), std::end(AcceptedLanguages),
                       [&](const wchar_t* accepted) { return language == accepted; });
}

CString FolderOf(const CString& path)
{
    return path.Left(std::max(path.ReverseFind(L'/'), 0));
}
} // namespace

CQelCoreApp theApp;

BOOL CQelCoreApp::InitInstance()
{
    CWinApp::InitInstance();
    LoadLanguageModule();
    return TRUE;
}

void CQelCoreApp::LoadLanguageModule()
{
    m_savedResourceHandle = AfxGetResourceHandle();

    if (m_language.IsEmpty())
    {
        CCommonRegSetting settings;
        settings.GetStringValue(L"CurrentLanguage", &m_language);
        if (m_language.IsEmpty())
            m_language = L"English";
    }
    if (!IsAcceptedLanguage(m_language))
        m_language = L"english";

    wchar_t modulePath[1000] = {};
    GetModuleFileNameW(AfxGetInstanceHandle(), modulePath, 999);
    m_modulePath = modulePath;

    m_languageFolder = FolderOf(FolderOf(m_modulePath)) + L"/Lang/" + m_language;
    m_languageModulePath = m_languageFolder + L"/velmorra.so";

    m_languageModule = LoadLibraryW(m_languageModulePath);
    AfxSetResourceHandle(m_languageModule);
}
