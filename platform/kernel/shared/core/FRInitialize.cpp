/*
 * Keeps one count of open starts that stops at zero, so start, release, release leaves 0.
 */
#include "FRInitialize.h"

inline namespace FR_KERNEL_FAMILY
{
namespace
{
int g_initializeCount = 0;
}

void FRInitialize()
{
    ++g_initializeCount;
}

void FRUnInitialize()
{
    if (g_initializeCount > 0)
        --g_initializeCount;
}

int FRGetInitializeCount()
{
    return g_initializeCount;
}
} // namespace FR_KERNEL_FAMILY
