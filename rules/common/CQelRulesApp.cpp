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

// Digits of a number with a whole part of up to 309 digits and kMaxPlaces places.
struct FixedDigits
{
    char text[kMaxPlaces + 320];
    char* end = text;
};

// Printed as "%.<places>lf" prints in the C locale; false when places is out of range.
bool PrintFixed(double value, int places, FixedDigits& digits)
{
    if (places < 0 || places > kMaxPlaces)
        return false;
    const auto [end, error] = std::to_chars(digits.text, digits.text + sizeof digits.text, value,
                                            std::chars_format::fixed, places);
    if (error != std::errc())
        return false;
    digits.end = end;
    return true;
}

CString WideText(const FixedDigits& digits)
{
    const char* const begin = digits.text;
    const char* const end = digits.end;
    wchar_t wide[sizeof digits.text];
    std::copy(begin, end, wide);
    return CString(wide, static_cast<int>(end - begin));
}
} // namespace

CString CQelRulesApp::FormatNumber(double value, bool useDecimals) const
{
    FixedDigits digits;
    if (PrintFixed(value, useDecimals ? lengthDecimals : 6, digits))
    {
        // The digits are ASCII: trimmed before they are widened.
        if (std::find(digits.text, digits.end, '.') != digits.end)
        {
            while (digits.end != digits.text && digits.end[-1] == '0')
                --digits.end;
            if (digits.end != digits.text && digits.end[-1] == '.')
                --digits.end;
        }
        return WideText(digits);
    }
    CString places;
    places.Format(L"%d", lengthDecimals);
    CString text;
    text.Format(L"%." + places + L"lf", value);
    if (text.Find(L'.') >= 0)
    {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

CString CQelRulesApp::FormatAngleNumber(double value) const
{
    FixedDigits digits;
    if (PrintFixed(value, angleDecimals, digits))
        return WideText(digits);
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
