// The check command of qelvane-host:
//   check <part-file> [--process milled|turned|sheet-metal|moulded] [--verbose]
//         [--revision <major.minor.service>] [--language <name>]
// It does what a user does: starts a host with the add-in and the result pane control
// registered as an installer registers them, opens the part, chooses the add-in's menu
// item, sets the process, presses Run in the pane, and prints the tree the pane shows.
#pragma once

#include "HostOptions.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qelvane::host
{
// Exit codes of the check command: those every host-starting command has, and its own.
enum CheckExit : int
{
    kCheckNoFindings = kSucceeded,
    kCheckFailed = kFailed,
    kCheckUsage = kUsage,
    kCheckFindings = 3,
    kCheckCancelled = 130,
};

// The program's exit code when arguments[0] is "check"; nothing otherwise.
std::optional<int> RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);
std::string CheckUsageText();
} // namespace qelvane::host
