/*
 * Keeps one atomic count for the module, raised by each constructor and lowered by each
 * destructor, and exposes it with C linkage.
 */
#include "LiveHostObject.h"

#include "vortell/HostDiagnostics.h"

#include <atomic>

namespace vortell
{
namespace
{
std::atomic<LONG> liveObjects = 0;
} // namespace

LiveHostObject::LiveHostObject()
{
    ++liveObjects;
}

LiveHostObject::~LiveHostObject()
{
    --liveObjects;
}

LONG LiveHostObject::count()
{
    return liveObjects;
}
} // namespace vortell

extern "C" LONG VortellLiveObjectCount()
{
    return vortell::LiveHostObject::count();
}
