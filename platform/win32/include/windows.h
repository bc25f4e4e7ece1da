// The Windows API as far as Qelvane uses it, implemented by the win32 stand-in.
#pragma once

#include "windef.h"
#include "winerror.h"

#include "wcrt.h"
#include "winbase.h"
#include "wingdi.h"
#include "winreg.h"
#include "winuser.h"
