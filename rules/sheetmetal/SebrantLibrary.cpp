// The library-wide state of the sheet-metal rule library.
#include "SheetMetalLimits.h"

#include <CQelRulesApp.h>

CQelRulesApp theApp;

double MaxDrillSize = kDefaultMaxDrillSize;
