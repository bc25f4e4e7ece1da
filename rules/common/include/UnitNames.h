// Names of the host's unit codes, loaded from the language module.
#pragma once

#include <afxwin.h>

// Loads the name of a length unit code into name; false, leaving name as it
// was, for feet-and-inches (5) and codes outside the table.
bool GetLengthUnitName(LONG unit, CString& name);

// Loads the name of an angle unit code into name; other codes leave it as it was.
void GetAngleUnitName(LONG unit, CString& name);

// The name of a length unit code, empty when it has none.
CString GetUnitLabel(LONG unit);

// False for the inch-based length codes (3, 4, 5, 9, 10), true for every other.
bool IsMetricUnit(LONG unit);
