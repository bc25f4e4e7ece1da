// The text services of the parameter fields: the names of the host's unit codes, a unit
// name typed behind a number, and an angle typed as degrees, minutes and seconds. Names
// are loaded from the current resource handle, so callers load them inside a language
// resource scope. The leading number of a text is ParseLeadingNumber (ParseLeadingNumber.h).
#pragma once

#include <afxwin.h>

namespace paramtext
{
// Unit kinds of ParseUnitSuffix.
inline constexpr int kLengthKind = 1;
inline constexpr int kAngleKind = 2;

// The name string of a length unit code; false, leaving id as it was, for feet and
// inches (5) and codes outside 0 to 10.
bool LengthUnitStringId(int unit, UINT& id);
// The name string of an angle unit code 0 to 3; other codes leave id as it was.
void AngleUnitStringId(int unit, UINT& id);
// Loads the name of a length unit code; false, leaving name as it was, when it has none.
bool LoadLengthUnitName(int unit, CString& name);
// The name of a length unit code, empty when it has none.
CString GetLengthUnitName(int unit);
// False for the inch-based codes 3, 4, 5, 9 and 10.
bool IsMetricUnit(int unit);

// What follows a text's leading number: the trimmed text without its leading run of
// digits and decimal points, trimmed again.
CString NumberSuffix(CString text);

// Whether text is, whole and with its letter case, one of the length unit names or the
// marks " (inch) and ' (foot) for kLengthKind, or one of the four angle unit names for
// any other kind.
bool ParseUnitSuffix(int kind, const CString& text);
// The unit code a whole name stands for: an angle code for the angle names, a length code
// for the length names and marks; -1 for anything else, the empty text included.
int UnitFromSuffix(const CString& text);

// Reads an angle typed into a field whose own angle unit code is fieldUnit. Answers the
// form read and fills parts (degrees, minutes, seconds; the caller zeroes them):
// 0 degrees, 3 the unit of code 3, 1 degrees and minutes, 2 degrees, minutes and seconds;
// -1 when nothing can be read. A bare number is in the field's own unit (as form 0 for
// the degree-based codes); ' marks minutes and " seconds, with or without degrees before.
int ParseAngleText(CString text, double parts[3], int fieldUnit);
} // namespace paramtext
