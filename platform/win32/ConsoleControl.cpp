/*
 * Turns SIGINT into the Ctrl+C event of Windows console handlers. The signal only sets a flag;
 * deliverConsoleControl, called from ordinary code, then runs the registered routines newest first
 * until one returns nonzero. When none does, the default signal action is put back and SIGINT
 * raised again.
 */
#include <win32/console.h>
#include <winbase.h>

#include <algorithm>
#include <csignal>
#include <vector>

namespace
{
volatile std::sig_atomic_t s_interrupted = 0;

std::vector<PHANDLER_ROUTINE>& Handlers()
{
    static std::vector<PHANDLER_ROUTINE> handlers;
    return handlers;
}

// Only a flag here: the handlers run where the thread is at a safe point.
extern "C" void OnInterrupt(int)
{
    s_interrupted = 1;
}
} // namespace

extern "C" BOOL WINAPI SetConsoleCtrlHandler(PHANDLER_ROUTINE routine, BOOL add)
{
    if (routine == nullptr)
        return FALSE;
    auto& handlers = Handlers();
    if (add)
    {
        handlers.push_back(routine);
        std::signal(SIGINT, OnInterrupt);
        return TRUE;
    }
    const auto found = std::find(handlers.rbegin(), handlers.rend(), routine);
    if (found == handlers.rend())
        return FALSE;
    // base() points one element past a reverse iterator's own, so stepping on first gives the one
    // found: the newest entry of a routine added twice.
    handlers.erase(std::next(found).base());
    if (handlers.empty())
        std::signal(SIGINT, SIG_DFL);
    return TRUE;
}

namespace win32
{
void deliverConsoleControl()
{
    if (s_interrupted == 0)
        return;
    // Cleared before the handlers run, so that an interrupt arriving meanwhile is kept for the
    // next call.
    s_interrupted = 0;
    // A copy: a handler may remove itself.
    const std::vector<PHANDLER_ROUTINE> handlers = Handlers();
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler)
        if ((*handler)(CTRL_C_EVENT))
            return;
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}
} // namespace win32
