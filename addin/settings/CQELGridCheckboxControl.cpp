/*
 * Passes its grid to the stock check-box control and changes no behaviour.
 */
#include "CQELGridCheckboxControl.h"

#include "CQELGridWnd.h"

IMPLEMENT_GRID_CONTROL(CQELGridCheckboxControl, CGXCheckBoxEx)

CQELGridCheckboxControl::CQELGridCheckboxControl(CQELGridWnd* grid)
    : CGXCheckBoxEx(grid, TRUE, FALSE, FALSE)
{
}
