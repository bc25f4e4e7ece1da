/*
 * Counts kernel failures and keeps the last text.
 */
#include "FRKernelError.h"

#include "KernelFailure.h"

namespace
{
unsigned long g_failures = 0;
std::string g_lastError;
} // namespace

unsigned long FRGetFailureCount()
{
    return g_failures;
}

std::string FRGetLastError()
{
    return g_lastError;
}

void SetKernelLastError(std::string text)
{
    ++g_failures;
    g_lastError = std::move(text);
}

void ThrowKernelError(std::string text)
{
    // Recorded before the throw, so the count and text remain when a caller catches the error.
    SetKernelLastError(text);
    throw FRKernelError(text);
}
