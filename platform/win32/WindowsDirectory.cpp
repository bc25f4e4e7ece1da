// The Windows folder of the stand-in platform.
#include "winbase.h"

#include "PlatformRoot.h"
#include "win32/utf8.h"

extern "C" UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size)
{
    const std::wstring text = win32::fromUtf8((win32::detail::platformRoot() / "Windows").string());
    const auto length = static_cast<UINT>(text.size());
    // Too small a buffer gets the size needed, null included; success returns the length without
    // it. Ten characters need a size of 11.
    if (!buffer || size <= length)
        return length + 1;
    text.copy(buffer, text.size());
    buffer[length] = 0;
    return length;
}
