// The system-wide parameters that programs read (SystemParametersInfoW).
#pragma once

#include <windows.h>

#define SPI_GETICONTITLELOGFONT 0x001F

extern "C"
{
    // Only SPI_GETICONTITLELOGFONT (data: a LOGFONTW); FALSE for any other action.
    WINUSERAPI BOOL WINAPI SystemParametersInfoW(UINT action, UINT param, PVOID data, UINT winIni);
}
