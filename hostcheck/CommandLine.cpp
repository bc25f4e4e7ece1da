/*
 * Turns the argument list into a CheckCommand in one pass from left to right, throwing UsageError
 * at the first argument that does not fit. The process names, in messages and usage text alike,
 * come from the process table, so a new process needs no change to the parsing.
 */
#include "CommandLine.h"

namespace qelvane::hostcheck
{
CheckCommand ParseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError("no command given");
    if (arguments[0] != "check")
        throw UsageError("unknown command \"" + arguments[0] + "\"");

    // The default must be a name in the process table, because the result is dereferenced without
    // a test.
    CheckCommand command{{}, *FindCheckProcess("milled"), false};
    bool haveFile = false;
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--process")
        {
            if (i + 1 == arguments.size())
                throw UsageError("--process needs a process: " + CheckProcessNames());
            // The next argument is taken whatever it looks like, so "--process --verbose" reports
            // an unknown process.
            const std::string& name = arguments[++i];
            const auto process = FindCheckProcess(name);
            if (!process)
                throw UsageError("unknown process \"" + name + "\" (use one of " +
                                 CheckProcessNames() + ")");
            command.process = *process;
        }
        else if (argument == "--verbose")
        {
            command.verbose = true;
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            // A lone "-" has size 1, does not get here and counts as the part file.
            throw UsageError("unknown option \"" + argument + "\"");
        }
        else if (haveFile)
        {
            throw UsageError("more than one part file given");
        }
        else
        {
            command.partFile = argument;
            haveFile = true;
        }
    }
    if (!haveFile)
        throw UsageError("no part file given");
    return command;
}

std::string UsageText()
{
    return "usage: qelvane-host check <part-file> [--process " + CheckProcessNames() +
           "] [--verbose]\n"
           "  Opens the part file in the stand-in host, checks it for the process (milled by\n"
           "  default) with the default limits and prints the findings of every rule.\n";
}
} // namespace qelvane::hostcheck
