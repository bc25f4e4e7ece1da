#include "CQelCoreApp.h"

#include <LanguageChoice.h>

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
        m_language = ReadCurrentLanguage();
    if (!IsAcceptedLanguage(m_language))
        m_language = L"english";

    wchar_t modulePath[1000] = {};
    GetModuleFileNameW(AfxGetInstanceHandle(), modulePath, 999);
    m_modulePath = modulePath;

    m_languageFolder = LanguageFolderOf(m_modulePath, m_language);
    m_languageModulePath = m_languageFolder + L"/velmorra.so";

    m_languageModule = LoadLibraryW(m_languageModulePath);
    AfxSetResourceHandle(m_languageModule);
}
