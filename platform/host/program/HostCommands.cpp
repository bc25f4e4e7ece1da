/*
 * Offers the command line to each command in turn and returns the exit code of the first that
 * accepts it.
 */
#include "HostCommands.h"

#include "AddinCommands.h"
#include "CheckCommand.h"
#include "SessionScript.h"

#include <iostream>
#include <string>
#include <vector>

int RunHostCommand(int argc, char** argv)
{
    using namespace qelvane::host;
    // Skips the program's name, so the command is at index 0. Without one the list is empty, and
    // the commands must cope with that.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        std::cout << CheckUsageText() << AddinUsageText() << SessionUsageText();
        return 0;
    }
    // The test is whether a result is present, not its value: exit code 0 also ends the search.
    for (const auto command : {RunCheckCommand, RunAddinCommand, RunSessionCommand})
        if (const auto result = command(arguments, std::cout, std::cerr))
            return *result;
    std::cerr << "qelvane-host: "
              << (arguments.empty() ? std::string("no command given")
                                    : "unknown command \"" + arguments[0] + "\"")
              << '\n'
              << CheckUsageText() << AddinUsageText() << SessionUsageText();
    return kCheckUsage;
}
