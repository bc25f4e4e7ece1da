// qelvane-host: the stand-in host's command-line program.
#include "AddinCommands.h"
#include "CancelRequest.h"
#include "SessionScript.h"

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
        std::cout << UsageText() << qelvane::host::AddinUsageText()
                  << qelvane::host::SessionUsageText();
        return ExitChecked;
    }
    if (const auto result = qelvane::host::RunAddinCommand(arguments, std::cout, std::cerr))
        return *result;
    if (const auto result = qelvane::host::RunSessionCommand(arguments, std::cout, std::cerr))
        return *result;
    try
    {
        const CheckCommand command = ParseCommandLine(arguments);
        CatchCancelSignal();
        return RunCheckCommand(command, std::cout, std::cerr, CancelRequested);
    }
    catch (const UsageError& error)
    {
        std::cerr << "qelvane-host: " << error.what() << '\n'
                  << UsageText() << qelvane::host::AddinUsageText();
        return ExitUsage;
    }
}
