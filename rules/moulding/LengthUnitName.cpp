/*
 * Finds the name of a length unit by its code in a fixed table; a code without a row, such as 5,
 * returns false and leaves name untouched.
 */
#include "LengthUnitName.h"

#include <CQelRulesApp.h>

#include <utility>

namespace
{
constexpr std::pair<int, UINT> kLengthUnitNames[] = {
    {0, 61560}, {1, 61561}, {2, 61562}, {3, 61565}, {4, 61566},
    {6, 61557}, {7, 61558}, {8, 61559}, {9, 61564},
};
} // namespace

bool LoadLengthUnitName(int unitCode, CString& name)
{
    for (const auto& [code, stringId] : kLengthUnitNames)
    {
        if (code == unitCode)
        {
            name = g_pQelRulesApp->LoadText(stringId);
            return true;
        }
    }
    return false;
}
