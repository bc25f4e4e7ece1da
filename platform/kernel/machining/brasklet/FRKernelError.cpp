#include "FRKernelError.h"

#include "KernelFailure.h"

namespace
{
std::string g_lastError;
}

std::string FRGetLastError()
{
    return g_lastError;
}

void SetKernelLastError(std::string text)
{
    g_lastError = std::move(text);
}

void ThrowKernelError(std::string text)
{
    SetKernelLastError(text);
    throw FRKernelError(text);
}
