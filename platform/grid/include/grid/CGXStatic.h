// The static text control: the cell shows its value and cannot be edited.
#pragma once

#include "grid/CGXControl.h"

class CGXStatic : public CGXControl
{
    DECLARE_GRID_CONTROL(CGXStatic, )

public:
    using CGXControl::CGXControl;
};
