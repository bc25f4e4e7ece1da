/*
 * Compares two strings case-sensitively, with null equal to empty text.
 */
#include "CStringEquals.h"

#include <cwchar>

bool CStringEquals(LPCWSTR a, LPCWSTR b)
{
    return std::wcscmp(a ? a : L"", b ? b : L"") == 0;
}
