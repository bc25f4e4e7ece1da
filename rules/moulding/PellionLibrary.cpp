// The library-wide state of the moulding rule library.
#include <CQelRulesApp.h>

CQelRulesApp theApp;
