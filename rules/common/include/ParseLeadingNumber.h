#pragma once

#include <afxwin.h>

// Reads the number at the start of a text such as "  12.5 mm": the leading run
// of digits and points after trimming white space; 0.0 when there is none.
// A sign is not read.
double ParseLeadingNumber(CString text);
