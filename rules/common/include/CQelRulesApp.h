// The application object of a rule library: it chooses the language, loads the
// language module that every rule and finding text comes from, and holds the
// library-wide unit codes and decimal places of finding messages.
#pragma once

#include <afxwin.h>

class CQelRulesApp : public CWinApp
{
public:
    CQelRulesApp();
    ~CQelRulesApp() override;

    BOOL InitInstance() override;

    // A number of a finding message: with useDecimals, lengthDecimals places
    // with trailing zeros and a trailing point removed; else "%lf", trimmed alike.
    CString FormatNumber(double value, bool useDecimals) const;
    // An angle with angleDecimals places, untrimmed.
    CString FormatAngleNumber(double value) const;

    // A text of the language module; empty when the module or the text is missing.
    CString LoadText(UINT id) const;

    HMODULE languageModule = nullptr;
    CString language;
    CString modulePath;
    CString languageFolder;
    LONG lengthUnit = 0;
    LONG angleUnit = 0;
    int lengthDecimals = 2;
    int angleDecimals = 2;
    CString languageModulePath;

private:
    void LoadLanguageModule();
};

// The library's application object, published by InitInstance.
extern CQelRulesApp* g_pQelRulesApp;
