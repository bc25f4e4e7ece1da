// qelvane-host: the stand-in host's command-line program.
#include "HostCommands.h"
#include "HostOptions.h"
#include "HugePageHeap.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace
{
constexpr char kCommandsLibrary[] = "hostcommands.so";

// Beside the program, named by its full path: where a tool wraps dlopen (heaptrack, the
// sanitizers), the loader would search the tool's run path instead of the program's.
bool CommandsLibraryPath(char (&path)[PATH_MAX])
{
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(path))
        return false;
    path[length] = '\0';
    char* name = std::strrchr(path, '/') + 1;
    if (name + sizeof(kCommandsLibrary) > path + sizeof(path))
        return false;
    std::memcpy(name, kCommandsLibrary, sizeof(kCommandsLibrary));
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    using namespace qelvane::host;
    RestartWithHugePageHeap(argv);
    char path[PATH_MAX];
    if (!CommandsLibraryPath(path))
    {
        std::fprintf(stderr, "qelvane-host: cannot find the folder it runs from\n");
        return kFailed;
    }
    void* commands = dlopen(path, RTLD_NOW | RTLD_GLOBAL);
    const auto run =
        commands ? reinterpret_cast<decltype(&RunHostCommand)>(dlsym(commands, "RunHostCommand"))
                 : nullptr;
    if (!run)
    {
        std::fprintf(stderr, "qelvane-host: cannot load its commands: %s\n", dlerror());
        return kFailed;
    }
    return run(argc, argv);
}
