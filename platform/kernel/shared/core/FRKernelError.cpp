/*
 * Records a failure's count and text in file-level state before throwing, so both outlive the
 * caught exception.
 */
#include "FRKernelError.h"

inline namespace FR_KERNEL_FAMILY
{
namespace
{
unsigned long g_failures = 0;
std::string g_lastError;
} // namespace

void FRThrowKernelError(const std::string& text)
{
    ++g_failures;
    g_lastError = text;
    throw FRKernelError(text);
}

unsigned long FRGetFailureCount()
{
    return g_failures;
}

std::string FRGetLastError()
{
    return g_lastError;
}
} // namespace FR_KERNEL_FAMILY
