// qelvane-host: the stand-in host's command-line program.
#include "HostCommands.h"
#include "HostOptions.h"
#include "HugePageHeap.h"

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char** argv)
{
    using namespace qelvane::host;
    RestartWithHugePageHeap(argv);
    // Found beside the program, through its run path.
    void* commands = dlopen("hostcommands.so", RTLD_NOW | RTLD_GLOBAL);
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
