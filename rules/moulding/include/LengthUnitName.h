// Names of the document's length units in the moulding findings.
#pragma once

#include <afxwin.h>

// Loads the name of a length unit code from the language module into name; false, leaving
// name as it was, for feet and inches (5), microinches (10) and codes outside the table.
bool LoadLengthUnitName(int unitCode, CString& name);
