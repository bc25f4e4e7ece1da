// Texts of the string table: from the resources MFC loads from now, or from the language
// module whichever resources are current. Empty when the table has no such text.
#pragma once

#include "CLangResourceScope.h"

#include <afxwin.h>

inline CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

inline CString LoadLanguageText(UINT id)
{
    const CLangResourceScope scope;
    return LoadText(id);
}
