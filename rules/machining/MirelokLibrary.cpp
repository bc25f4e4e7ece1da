// The library-wide state of the machining rule library.
#include "MaxDrillSize.h"

#include <CQelRulesApp.h>

CQelRulesApp theApp;

double MaxDrillSize = kDefaultMaxDrillSize;
