// What the host-starting commands of qelvane-host share: their exit codes and their options
// --revision and --language, which choose what the started host reports.
#pragma once

#include <map>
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

// An option a command takes besides --revision and --language.
struct CommandOption
{
    std::string name;
    bool takesValue = false;
};

struct HostOptions
{
    std::wstring revision;
    std::wstring language = L"english";
    // The arguments that are not options, in their order.
    std::vector<std::string> operands;
    // The command's own options that were given, with their last value ("" for one without).
    std::map<std::string, std::string> commandOptions;
};

// Reads the options and operands of a command's arguments (arguments[0] is the command).
// An unknown option or one without its value is reported on err with the usage text, and
// gives nothing.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::wstring defaultRevision, const std::string& usage,
                                            std::ostream& err,
                                            const std::vector<CommandOption>& commandOptions = {});
} // namespace qelvane::host
