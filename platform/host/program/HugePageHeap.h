// The program's heap on transparent huge pages.
//
// A large check touches a heap of hundreds of megabytes, and faulting it in one small page at
// a time costs more system time than the check's own work. glibc's allocator backs its heap
// with huge pages when asked, but only through GLIBC_TUNABLES, read as the program starts.
#pragma once

#include <optional>
#include <string>

namespace qelvane::host
{
// The GLIBC_TUNABLES to start again with, given the current GLIBC_TUNABLES and LD_PRELOAD (null
// when unset) and whether malloc is glibc's own. None when the current one already says
// whether to use huge pages, so that an explicit choice wins, and none under a preloaded
// library or another malloc: a memory checker, a profiler or another allocator may own the
// heap, and may not survive the start.
std::optional<std::string> HugePageTunables(const char* current, const char* preload,
                                            bool glibcMalloc);

// Starts the program again with HugePageTunables in its environment, when there are some.
// Returns only when the program goes on as it is: it runs as well, if slower, on small pages.
void RestartWithHugePageHeap(char** argv);
} // namespace qelvane::host
