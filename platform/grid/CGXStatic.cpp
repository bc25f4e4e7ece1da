/*
 * Gives the static text control its control-class record, linked to CGXControl's record.
 */
#include "grid/CGXStatic.h"

IMPLEMENT_GRID_CONTROL(CGXStatic, CGXControl)
