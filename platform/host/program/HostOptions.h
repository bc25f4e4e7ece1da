// What the host-starting commands of qelvane-host share: their exit codes and their options
// --revision and --language, which choose what the started host reports.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qelvane::host
{
enum ExitCode : int
{
    kSucceeded = 0,
    kFailed = 1,
    kUsage = 2,
};

struct HostOptions
{
    std::wstring revision;
    std::wstring language = L"english";
    // The arguments that are not options, in their order.
    std::vector<std::string> operands;
};

// Reads the options and operands of a command's arguments (arguments[0] is the command).
// An unknown option or one without its value is reported on err with the usage text, and
// gives nothing.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::wstring defaultRevision, const std::string& usage,
                                            std::ostream& err);
} // namespace qelvane::host
