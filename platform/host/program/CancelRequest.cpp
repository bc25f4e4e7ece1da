/*
 * Records SIGINT in a flag that nothing here clears, so every later poll still reports the cancel.
 */
#include "CancelRequest.h"

#include <csignal>

namespace qelvane::host
{
namespace
{
volatile std::sig_atomic_t g_cancelled = 0;

extern "C" void OnInterrupt(int)
{
    g_cancelled = 1;
}
} // namespace

void CatchCancelSignal()
{
    std::signal(SIGINT, OnInterrupt);
}

bool CancelRequested()
{
    return g_cancelled != 0;
}
} // namespace qelvane::host
