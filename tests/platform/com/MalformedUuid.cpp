// Compiled by the tests with QEL_UUID_TEXT set to a malformed text, which must
// stop the compilation.
#include <guiddef.h>

struct IProbe
{
};

QEL_DECLARE_UUID(IProbe, QEL_UUID_TEXT);
