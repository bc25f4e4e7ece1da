#include "HugePageHeap.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace qelvane::host
{
namespace
{
constexpr std::string_view kTunablesEntry = "GLIBC_TUNABLES=";

// Huge pages for the heap, and large blocks kept on it instead of a mapping each: a block
// mapped alone is faulted in anew after every reallocation. 32 MB is glibc's ceiling.
constexpr std::string_view kHugePageTunables =
    "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";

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

std::optional<std::string> HugePageTunables(const char* current, const char* preload,
                                            bool glibcMalloc)
{
    const std::string_view set = current ? current : "";
    if (set.find("glibc.malloc.hugetlb") != std::string_view::npos || (preload && *preload) ||
        !glibcMalloc)
        return std::nullopt;
    std::string tunables(kHugePageTunables);
    // glibc applies the settings in order: those already given come last, and win.
    if (!set.empty())
        tunables.append(":").append(set);
    return tunables;
}

void RestartWithHugePageHeap(char** argv)
{
    const std::optional<std::string> tunables = HugePageTunables(
        std::getenv("GLIBC_TUNABLES"), std::getenv("LD_PRELOAD"), MallocIsGlibcs());
    if (!tunables)
        return;
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with(kTunablesEntry))
            environment.push_back(*entry);
    std::string entry = std::string(kTunablesEntry) + *tunables;
    environment.push_back(entry.data());
    environment.push_back(nullptr);
    execve("/proc/self/exe", argv, environment.data());
}
} // namespace qelvane::host
