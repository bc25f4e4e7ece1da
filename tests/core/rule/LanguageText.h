// The texts of the language module that the core library loaded, for comparing with what
// the core made of them.
#pragma once

#include <afx.h>
#include <windows.h>

// The text of a string id; empty without a language module or without that string.
inline CString LanguageText(UINT id)
{
    CString text;
    if (HMODULE module = GetModuleHandleW(L"velmorra"))
        text.LoadString(module, id);
    return text;
}
