#pragma once

#include <afxwin.h>

// Reads the number at the start of a text such as "  12.5 mm": the leading run
// of digits and points after trimming white space; 0.0 when there is none.
// A sign is not read. A decimal comma ("1,5") is refused as a whole and reads as
// 0.0, rather than as the digits before it, and so does a number too large for a
// double.
double ParseLeadingNumber(CString text);
