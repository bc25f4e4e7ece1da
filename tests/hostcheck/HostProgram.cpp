/*
 * Runs the staged program as a child process and turns its printed tree into data that tests can
 * compare. Output goes through files in a scratch folder, which are read while waiting for an
 * interrupt point and again after the child has ended. The parser tells groups, rules and findings
 * apart by indentation alone, and rule titles come from the same staged language module. Running
 * the program and reading titles both need QELVANE_STAGE_DIR to be set.
 */
#include "HostProgram.h"

#include <FileBytes.h>
#include <win32/utf8.h>

#include <windows.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace qelvane::hostcheck::test
{
namespace
{
using qelvane::test::FileBytes;

std::filesystem::path StageDir()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    if (stage == nullptr)
        throw std::runtime_error("QELVANE_STAGE_DIR is not set");
    return stage;
}
} // namespace

// Returns only after the child has ended. Two runs must not share a scratch folder at the same
// time, because the names of the output files are fixed.
ProgramOutput RunHostProgram(const std::vector<std::string>& arguments,
                             const std::filesystem::path& scratch,
                             const std::filesystem::path& workingDirectory,
                             const std::string& interruptAfter)
{
    const std::string program = (StageDir() / "bin" / "qelvane-host").string();
    const std::string outPath = (scratch / "stdout.txt").string();
    const std::string errPath = (scratch / "stderr.txt").string();
    // The pointers refer to strings owned by program and arguments, which outlive the spawn call.
    // The casts are needed only for the signature; posix_spawn does not modify the strings.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating removes the output of an earlier run in the same folder. Files also keep the
    // child from blocking on a full pipe that nobody reads.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Actions run in the order they were added, so the output files are opened before the
    // directory changes.
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    bool reaped = false;
    // Polls about once a millisecond until the text appears or the child ends. The child is
    // checked first: until it is reaped its process id cannot be reused, so the signal reaches the
    // right process.
    while (!interruptAfter.empty() && !reaped)
    {
        reaped = waitpid(child, &status, WNOHANG) == child;
        if (!reaped && FileBytes(outPath).find(interruptAfter) != std::string::npos)
        {
            kill(child, SIGINT);
            break;
        }
        usleep(1000);
    }
    // Skipped when the loop has already collected the status, because a child can be waited for
    // only once.
    if (!reaped)
        waitpid(child, &status, 0);

    ProgramOutput output;
    // Follows the shell's convention for a child killed by a signal: SIGINT, number 2, gives 130.
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    output.out = FileBytes(outPath);
    output.err = FileBytes(errPath);
    return output;
}

std::map<std::string, RuleReport> ParseReport(const std::string& out)
{
    // The name part is greedy, so a title that contains brackets is kept whole and only the last
    // bracket is read as the count.
    static const std::regex countedRule(R"(^  (.+) \[(Failed|Passed) (\d+)/(\d+)\]$)");
    std::map<std::string, RuleReport> report;
    // Points into the map, whose elements stay in place when others are inserted.
    RuleReport* current = nullptr;
    std::istringstream lines(out);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line))
    {
        // Has to come before the rule tests, since a line with four leading spaces also starts
        // with two.
        if (line.starts_with("    ") && current != nullptr)
        {
            current->findings.push_back(line.substr(4));
        }
        else if (std::regex_match(line, match, countedRule))
        {
            current = &report[match[1]];
            // In the line of a passed rule the first number does not count failures, so it is not
            // used.
            current->failed = match[2] == "Failed" ? std::stoi(match[3]) : 0;
            current->examined = std::stoi(match[4]);
        }
        else if (line.starts_with("  "))
        {
            current = &report[line.substr(2)];
            current->failed = 0;
            current->examined = 0;
        }
        else if (!line.starts_with("Checking "))
        {
            // Group lines collect under the empty key. Clearing the pointer keeps later indented
            // lines from being added to a rule of the previous group.
            report[""].findings.push_back(line);
            current = nullptr;
        }
    }
    return report;
}

std::string LanguageText(unsigned id)
{
    const std::wstring path = (StageDir() / "Lang" / "english" / "velmorra.so").wstring();
    const HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr)
        throw std::runtime_error("the English language module is missing");
    wchar_t text[512] = {};
    // Copies at most 511 characters and returns 0 for an unknown id. The result is then empty,
    // which is the key ParseReport uses for the group lines.
    const int length = LoadStringW(module, id, text, 512);
    // The text has been copied into the local buffer, so the module can be released before the
    // conversion.
    FreeLibrary(module);
    return win32::toUtf8(std::wstring_view(text, length > 0 ? length : 0));
}

// copy_file throws when the target exists, so call this once for each data folder.
void CopyExampleSizeTables(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path tables =
        std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" / "tables";
    for (const char* table : {"Metric.txt", "Inch.txt"})
        std::filesystem::copy_file(tables / table, dataFolder / table);
}
} // namespace qelvane::hostcheck::test
