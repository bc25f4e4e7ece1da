// The program's command line: `qelvane-host check <part-file> [--process <process>]
// [--verbose]`.
#pragma once

#include "CheckProcess.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qelvane::hostcheck
{
struct CheckCommand
{
    std::string partFile;
    CheckProcess process;
    bool verbose = false;
};

// A command line the program cannot run; the text says what is wrong.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name.
CheckCommand ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
} // namespace qelvane::hostcheck
