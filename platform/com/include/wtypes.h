// Basic automation types.
#pragma once

#include <windef.h>

using OLECHAR = wchar_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
// A length-prefixed wide string (see SysAllocString).
using BSTR = OLECHAR*;
// Days since 30 December 1899; the fraction is the time of day.
using DATE = double;
using VARIANT_BOOL = short;

#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))
