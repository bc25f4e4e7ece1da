// The program's heap on transparent huge pages.
//
// A large check touches a heap of hundreds of megabytes, and faulting it in one small page at
// a time costs more system time than the check's own work. glibc's allocator backs its heap
// with huge pages when asked, but only through GLIBC_TUNABLES, read as the program starts.
//
// The program restarts before it loads anything of C++'s runtime, so that the runtime is
// mapped and relocated once: this code needs nothing beyond the C library. A check of a small
// part does not restart: its heap stays at a few megabytes, and starting again would cost it
// more than the small pages it saves.
#pragma once

#include <span>

namespace qelvane::host
{
// From about this size of part file on, huge pages save a check more than the restart costs.
inline constexpr long long kLargePartFile = 512 * 1024;

// Writes the GLIBC_TUNABLES to start again with, given the current GLIBC_TUNABLES and
// LD_PRELOAD (null when unset) and whether malloc is glibc's own, into tunables as a
// terminated text. False when the current one already says whether to use huge pages, so that
// an explicit choice wins, and under a preloaded library or another malloc: a memory checker,
// a profiler or another allocator may own the heap, and may not survive the start. False too
// when the settings do not fit.
bool HugePageTunables(const char* current, const char* preload, bool glibcMalloc,
                      std::span<char> tunables);

// Whether the command may grow a heap worth a restart: any but a check whose arguments name
// no file of kLargePartFile bytes or more.
bool HeapMayGrowLarge(char** argv);

// Starts the program again with HugePageTunables in its environment, when there are some and
// the heap may grow large.
// Returns only when the program goes on as it is: it runs as well, if slower, on small pages.
void RestartWithHugePageHeap(char** argv);
} // namespace qelvane::host
