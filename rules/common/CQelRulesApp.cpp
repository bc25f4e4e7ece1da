#include "CQelRulesApp.h"

#include <CCommonRegSetting.h>

#include <iterator>

CQelRulesApp* g_pQelRulesApp = nullptr;

namespace
{
constexpr const wchar_t* AcceptedLanguages[] = {L"chinese-simplified",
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
                                                L"turkish"};

bool IsAcceptedLanguage(const CString& language)
{
    for (const wchar_t* accepted : AcceptedLanguages)
    {
        if (language == accepted)
            return true;
    }
    return false;
}

// The folder part of a path: everything before its last separator.
CString ParentOf(const CString& path)
{
    const int separator = path.ReverseFind(L'/');
    return separator < 0 ? CString() : path.Left(separator);
}
} // namespace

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
    if (language.IsEmpty())
        language = ReadCurrentLanguage();
    if (!IsAcceptedLanguage(language))
        language = L"english";

    wchar_t path[1000] = {};
    GetModuleFileNameW(AfxGetInstanceHandle(), path, static_cast<DWORD>(std::size(path) - 1));
    modulePath = path;

    languageFolder = ParentOf(ParentOf(modulePath)) + L"/Lang/" + language;
    languageModulePath = languageFolder + L"/velmorra.so";
    languageModule = AfxLoadLibrary(languageModulePath);
    AfxSetResourceHandle(languageModule);
}

CString CQelRulesApp::ReadCurrentLanguage()
{
    CCommonRegSetting settings;
    CString language;
    settings.GetStringValue(L"CurrentLanguage", &language);
    return language.IsEmpty() ? CString(L"English") : language;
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
