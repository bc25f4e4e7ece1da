#include "CQelRulesApp.h"

#include <LanguageChoice.h>
#include <ModulePath.h>

CQelRulesApp* g_pQelRulesApp = nullptr;

CQelRulesApp::CQelRulesApp() = default;

CQelRulesApp::~CQelRulesApp() = default;

BOOL CQelRulesApp::InitInstance()
{
    LoadLanguageModule();
    g_pQelRulesApp = this;
    return TRUE;
}

void CQelRulesApp::LoadLanguageModule()
{
    language = ChosenLanguage(language);
    modulePath = ModulePathOf(AfxGetInstanceHandle());
    languageFolder = LanguageFolderOf(modulePath, language);
    languageModulePath = LanguageModulePathOf(languageFolder);
    languageModule = AfxLoadLibrary(languageModulePath);
    AfxSetResourceHandle(languageModule);
}

CString CQelRulesApp::FormatNumber(double value, bool useDecimals) const
{
    CString format = L"%lf";
    if (useDecimals)
    {
        CString places;
        places.Format(L"%d", lengthDecimals);
        format = L"%." + places + L"lf";
    }
    CString text;
    text.Format(format, value);
    if (text.Find(L'.') >= 0)
    {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

CString CQelRulesApp::FormatAngleNumber(double value) const
{
    CString format;
    format.Format(L"%%.%dlf", angleDecimals);
    CString text;
    text.Format(format, value);
    return text;
}

CString CQelRulesApp::LoadText(UINT id) const
{
    CString text;
    if (languageModule)
        text.LoadString(languageModule, id);
    return text;
}
