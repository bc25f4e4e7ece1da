#include "HugePageHeap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace qelvane::host
{
namespace
{
// Huge pages for the heap, and large blocks kept on it instead of a mapping each: a block
// mapped alone is faulted in anew after every reallocation. 32 MB is glibc's ceiling.
constexpr const char* kHugePageTunables =
    "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";

// Room for the settings a user may already have given.
constexpr std::size_t kTunablesRoom = 4096;

// A tool may put its malloc before glibc's and then take itself out of LD_PRELOAD.
bool MallocIsGlibcs()
{
    void* libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!libc)
        return false;
    const bool glibcs = dlsym(libc, "malloc") == dlsym(RTLD_DEFAULT, "malloc");
    dlclose(libc);
    return glibcs;
}
} // namespace

bool HugePageTunables(const char* current, const char* preload, bool glibcMalloc,
                      std::span<char> tunables)
{
    const std::string_view set = current ? current : "";
    if (set.find("glibc.malloc.hugetlb") != std::string_view::npos || (preload && *preload) ||
        !glibcMalloc)
        return false;
    // glibc applies the settings in order: those already given come last, and win.
    const int length =
        set.empty()
            ? std::snprintf(tunables.data(), tunables.size(), "%s", kHugePageTunables)
            : std::snprintf(tunables.data(), tunables.size(), "%s:%s", kHugePageTunables, current);
    return length >= 0 && static_cast<std::size_t>(length) < tunables.size();
}

bool HeapMayGrowLarge(char** argv)
{
    if (argv[0] == nullptr || argv[1] == nullptr || std::strcmp(argv[1], "check") != 0)
        return true;
    // The part file is among the arguments; the options' values name no large file.
    for (char** argument = argv + 2; *argument != nullptr; ++argument)
    {
        struct stat status = {};
        if (stat(*argument, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_size >= kLargePartFile)
            return true;
    }
    return false;
}

void RestartWithHugePageHeap(char** argv)
{
    if (!HeapMayGrowLarge(argv))
        return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    char given[kTunablesRoom] = "";
    char tunables[kTunablesRoom];
    if (!HugePageTunables(current, std::getenv("LD_PRELOAD"), MallocIsGlibcs(), tunables))
        return;
    // What it gives fits, as it is part of the new settings; setenv may free it.
    if (current)
        std::snprintf(given, sizeof(given), "%s", current);
    if (setenv("GLIBC_TUNABLES", tunables, 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    if (current)
        setenv("GLIBC_TUNABLES", given, 1);
    else
        unsetenv("GLIBC_TUNABLES");
}
} // namespace qelvane::host
