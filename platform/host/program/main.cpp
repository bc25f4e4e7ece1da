// qelvane-host: the stand-in host's command-line program.
#include "HostCommands.h"
#include "HostOptions.h"
#include "HugePageHeap.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

int main(int argc, char** argv)
{
    using namespace qelvane::host;
    RestartWithHugePageHeap(argv);
    // Beside the program, named by its full path: where a tool wraps dlopen (heaptrack, the
    // sanitizers), the loader would search the tool's run path instead of the program's.
    std::error_code error;
    const auto path =
        std::filesystem::read_symlink("/proc/self/exe", error).replace_filename("hostcommands.so");
    void* commands = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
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
