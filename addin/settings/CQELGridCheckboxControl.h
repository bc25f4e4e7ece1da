// The check-box cells of the "Enabled" column.
#pragma once

#include "HalcyraExport.h"

#include <grid/CGXCheckBoxEx.h>

class CQELGridWnd;

class CQELGridCheckboxControl : public CGXCheckBoxEx
{
    DECLARE_GRID_CONTROL(CQELGridCheckboxControl, HALCYRA_API)

public:
    explicit CQELGridCheckboxControl(CQELGridWnd* grid);
};
