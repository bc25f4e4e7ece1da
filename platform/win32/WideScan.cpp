// The wide scanf of the Windows C runtime.
#include "wcrt.h"

#include "WideFormat.h"

#include <cerrno>
#include <cstdarg>

extern "C" int swscanf_s(const wchar_t* text, const wchar_t* format, ...)
{
    if (!text || !format)
    {
        errno = EINVAL;
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int result = win32::detail::scanWide(text, format, args);
    va_end(args);
    return result;
}
