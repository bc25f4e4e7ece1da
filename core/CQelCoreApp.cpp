/*
 * Works out the language module's path in steps, each taken from the one before: module path,
 * language folder, module file. The loaded module then becomes MFC's resource handle.
 */
#include "CQelCoreApp.h"

#include <LanguageChoice.h>
#include <ModulePath.h>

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
    m_language = ChosenLanguage(m_language);
    m_modulePath = ModulePathOf(AfxGetInstanceHandle());
    m_languageFolder = LanguageFolderOf(m_modulePath, m_language);
    m_languageModulePath = LanguageModulePathOf(m_languageFolder);
    m_languageModule = LoadLibraryW(m_languageModulePath);
    AfxSetResourceHandle(m_languageModule);
}
