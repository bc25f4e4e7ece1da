/*
 * Starts and stops the control module and gives it its language: InitInstance loads a language's
 * resource library and makes it the source of resources, and ExitInstance undoes both. QuorelleApp
 * returns the module object only between the two and null otherwise.
 */
#include "CQELResultApp.h"

#include <LanguageChoice.h>
#include <ModulePath.h>

namespace
{
constexpr wchar_t kEnglish[] = L"english";

CQELResultApp* s_app = nullptr;
} // namespace

CQELResultApp* QuorelleApp()
{
    return s_app;
}

BOOL CQELResultApp::InitInstance()
{
    const BOOL started = COleControlModule::InitInstance();
    if (!started)
        return started;
    LoadLanguageModule();
    s_app = this;
    return started;
}

int CQELResultApp::ExitInstance()
{
    s_app = nullptr;
    // The language module goes with this library, and the resource handle it replaced
    // comes back.
    if (m_languageModule != nullptr)
    {
        AfxSetResourceHandle(m_previousResources);
        FreeLibrary(m_languageModule);
        m_languageModule = nullptr;
    }
    return COleControlModule::ExitInstance();
}

CString CQELResultApp::ReadCurrentLanguage()
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::ReadCurrentLanguage();
}

void CQELResultApp::LoadLanguageModule()
{
    // Has to be read before the handle is replaced at the end, since ExitInstance puts this one
    // back.
    m_previousResources = AfxGetResourceHandle();
    // A language already set is kept, and only an empty one is looked up.
    if (m_language.IsEmpty())
        m_language = ReadCurrentLanguage();
    if (!IsAcceptedLanguage(m_language))
        m_language = kEnglish;
    const CString modulePath = ModulePathOf(m_hInstance);
    m_moduleFolder = FolderOf(modulePath);
    m_languageFolder = LanguageFolderOf(modulePath, m_language);
    CString path = LanguageModulePathOf(m_languageFolder);
    HINSTANCE module = LoadLibraryW(path);
    if (module == nullptr && m_language != kEnglish)
    {
        // Without its module the pane could show nothing at all.
        m_language = kEnglish;
        m_languageFolder = LanguageFolderOf(modulePath, m_language);
        path = LanguageModulePathOf(m_languageFolder);
        module = LoadLibraryW(path);
    }
    m_languageModule = module;
    m_languageModulePath = path;
    AfxSetResourceHandle(module);
}
