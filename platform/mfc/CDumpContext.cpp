/*
 * Writes diagnostic text to stderr, each operator returning the context so that calls chain. Wide
 * text is converted to UTF-8 first, and a null string of either width prints as (null). Addresses
 * get a leading $.
 */
#include "mfc/CDumpContext.h"

#include <win32/utf8.h>

#include <cstdio>
#include <string>

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(LPCWSTR text)
{
    const std::string utf8 = win32::toUtf8(text ? text : L"(null)");
    std::fputs(utf8.c_str(), stderr);
    return *this;
}

CDumpContext& CDumpContext::operator<<(LPCSTR text)
{
    std::fputs(text ? text : "(null)", stderr);
    return *this;
}

CDumpContext& CDumpContext::operator<<(int value)
{
    std::fprintf(stderr, "%d", value);
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT value)
{
    std::fprintf(stderr, "%u", value);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* address)
{
    std::fprintf(stderr, "$%p", address);
    return *this;
}

void CDumpContext::Flush()
{
    std::fflush(stderr);
}
