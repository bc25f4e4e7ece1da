// Exact, case-sensitive comparison of two texts (no trimming, no locale).
#pragma once

#include <windows.h>

bool CStringEquals(LPCWSTR a, LPCWSTR b);
