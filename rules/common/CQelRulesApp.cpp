#include "CQelRulesApp.h"

#include <LanguageChoice.h>
#include <ModulePath.h>

#include <algorithm>
#include <charconv>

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

namespace
{
// More places than this go through the general formatting.
constexpr int kMaxPlaces = 40;

// Printed as "%.<places>lf" prints in the C locale; false when places is out of range.
bool FormatFixed(double value, int places, CString& text)
{
    if (places < 0 || places > kMaxPlaces)
        return false;
    char digits[kMaxPlaces + 320];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    if (error != std::errc())
        return false;
    wchar_t wide[sizeof digits];
    std::copy(digits, end, wide);
    text = CString(wide, static_cast<int>(end - digits));
    return true;
}
} // namespace

CString CQelRulesApp::FormatNumber(double value, bool useDecimals) const
{
    CString text;
    if (!FormatFixed(value, useDecimals ? lengthDecimals : 6, text))
    {
        CString places;
        places.Format(L"%d", lengthDecimals);
        text.Format(L"%." + places + L"lf", value);
    }
    if (text.Find(L'.') >= 0)
    {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

CString CQelRulesApp::FormatAngleNumber(double value) const
{
    CString text;
    if (!FormatFixed(value, angleDecimals, text))
    {
        CString format;
        format.Format(L"%%.%dlf", angleDecimals);
        text.Format(format, value);
    }
    return text;
}

CString CQelRulesApp::LoadText(UINT id) const
{
    CString text;
    if (languageModule)
        text.LoadString(languageModule, id);
    return text;
}
