/*
 * Turns unit codes into names from the language module and sorts length codes into metric and
 * other. Both name lookups map a code to a string id, with 0 meaning none, and load the text
 * through g_pQelRulesApp, which must be set before a known code is looked up.
 */
#include "UnitNames.h"

#include "CQelRulesApp.h"

namespace
{
// Name string of a length unit code, 0 when it has none.
UINT LengthNameId(LONG unit)
{
    switch (unit)
    {
    case 0:
        return 61560;
    case 1:
        return 61561;
    case 2:
        return 61562;
    case 3:
        return 61565;
    case 4:
        return 61566;
    case 6:
        return 61557;
    case 7:
        return 61558;
    case 8:
        return 61559;
    case 9:
        return 61564;
    case 10:
        return 61563;
    default:
        return 0;
    }
}

UINT AngleNameId(LONG unit)
{
    switch (unit)
    {
    case 0:
        return 61569;
    case 1:
        return 61573;
    case 2:
        return 61574;
    case 3:
        return 61570;
    default:
        return 0;
    }
}
} // namespace

bool GetLengthUnitName(LONG unit, CString& name)
{
    const UINT id = LengthNameId(unit);
    if (id == 0)
        return false;
    name = g_pQelRulesApp->LoadText(id);
    return true;
}

// An unknown code leaves name as the caller passed it.
void GetAngleUnitName(LONG unit, CString& name)
{
    const UINT id = AngleNameId(unit);
    if (id != 0)
        name = g_pQelRulesApp->LoadText(id);
}

// An unknown code gives an empty label.
CString GetUnitLabel(LONG unit)
{
    CString name;
    GetLengthUnitName(unit, name);
    return name;
}

// Codes outside the list, unknown ones included, count as metric; 5 does not, though it has no
// name string.
bool IsMetricUnit(LONG unit)
{
    switch (unit)
    {
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
        return false;
    default:
        return true;
    }
}
