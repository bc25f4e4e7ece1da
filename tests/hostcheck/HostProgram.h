// Runs the built qelvane-host as a child process and reads what it printed.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qelvane::hostcheck::test
{
struct ProgramOutput
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The program from $QELVANE_STAGE_DIR/bin, run with this process's environment, in the
// working directory when one is given; its output is caught in files of `scratch`.
// With interruptAfter, the program gets a SIGINT as soon as it has printed that text.
ProgramOutput RunHostProgram(const std::vector<std::string>& arguments,
                             const std::filesystem::path& scratch,
                             const std::filesystem::path& workingDirectory = {},
                             const std::string& interruptAfter = {});

// One rule node of the printed result tree.
struct RuleReport
{
    int failed = -1;
    int examined = -1;
    std::vector<std::string> findings; // the finding nodes, as printed
};

// The rule nodes of the printed tree by rule name; the group nodes under the empty name's
// findings.
std::map<std::string, RuleReport> ParseReport(const std::string& out);

// A text of the English language module.
std::string LanguageText(unsigned id);

// Copies the example's standard size tables (examples/tables) into the data folder.
void CopyExampleSizeTables(const std::filesystem::path& dataFolder);
} // namespace qelvane::hostcheck::test
