// qelvane-host: the stand-in host's command-line program.
#include "CancelRequest.h"

#include <CheckCommandRunner.h>
#include <CommandLine.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace qelvane::hostcheck;
    using qelvane::host::CancelRequested;
    using qelvane::host::CatchCancelSignal;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        std::cout << UsageText();
        return ExitChecked;
    }
    try
    {
        const CheckCommand command = ParseCommandLine(arguments);
        CatchCancelSignal();
        return RunCheckCommand(command, std::cout, std::cerr, CancelRequested);
    }
    catch (const UsageError& error)
    {
        std::cerr << "qelvane-host: " << error.what() << '\n' << UsageText();
        return ExitUsage;
    }
}
