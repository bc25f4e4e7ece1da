// Runs `qelvane-host check`: opens the part in a new stand-in host, checks it and prints
// the findings. Returns the program's exit code.
#pragma once

#include "CommandLine.h"
#include "RunCallbacks.h"

#include <ostream>

namespace qelvane::hostcheck
{
enum ExitCode : int
{
    ExitChecked = 0,     // the check ran, with findings or without
    ExitCheckFailed = 1, // the part could not be opened or the check could not run
    ExitUsage = 2,       // the command line is wrong
    ExitCancelled = 130, // the user pressed Ctrl+C
};

// Findings go to out; errors, message boxes shown by the libraries and, when verbose,
// progress go to err. A cancel that cancelRequested reports stops the check.
int RunCheckCommand(const CheckCommand& command, std::ostream& out, std::ostream& err,
                    const CancelQuery& cancelRequested);
} // namespace qelvane::hostcheck
