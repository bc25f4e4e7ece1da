#pragma once

#include <afxwin.h>

// The core library's application object: at start it chooses the user-interface language
// and makes that language's resource module serve every text the library loads by number.
class CQelCoreApp : public CWinApp
{
public:
    BOOL InitInstance() override;

private:
    void LoadLanguageModule();

    HINSTANCE m_savedResourceHandle = nullptr;
    HMODULE m_languageModule = nullptr;
    CString m_language;
    CString m_modulePath;
    CString m_languageFolder;
    CString m_languageModulePath;
};
