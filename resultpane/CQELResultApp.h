// The module object of the result pane control's library: it chooses the
// user-interface language when the library starts and makes that language's
// resource module the source of the pane's dialog, images and texts.
#pragma once

#include <afxctl.h>

class CQELResultApp : public COleControlModule
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    // "CurrentLanguage" of the common settings; "English" when missing or empty.
    CString ReadCurrentLanguage();
    // Loads the language resource module of the chosen language and makes it the
    // module's resource handle; a language without its module falls back to english.
    void LoadLanguageModule();

    CString m_languageModulePath;
    HINSTANCE m_previousResources = nullptr;
    HINSTANCE m_languageModule = nullptr;
    CString m_language;
    CString m_languageFolder;
    CString m_moduleFolder;
};

// The module object between the end of a successful InitInstance and the start of
// ExitInstance; null otherwise.
CQELResultApp* QuorelleApp();
