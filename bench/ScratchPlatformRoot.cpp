/*
 * Starts the same executable a second time and lets the environment tell the two runs apart. The
 * first run owns the scratch folder: it creates and fills it, sets the scratch variable, spawns
 * the child and waits. The second finds the variable, checks it against the platform root and
 * calls the benchmarks.
 */
#include "ScratchPlatformRoot.h"

#include "TempPlatformRoot.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>

extern char** environ;

namespace qelvane::bench
{
namespace
{
namespace fs = std::filesystem;

// Set only in the second run of the program: the scratch folder.
constexpr const char* kScratchVariable = "QELVANE_BENCH_SCRATCH";

void WriteSizeTables(const fs::path& folder)
{
    std::ofstream(folder / "Metric.txt") << "2.000000-1\n4.000000-1\n20.000000-1\n";
    std::ofstream(folder / "Inch.txt") << "0.125000-1\n0.250000-1\n";
}

int RunBenchmarks(int argc, char** argv, const char* program, const fs::path& scratch,
                  const std::function<void(const fs::path&)>& run)
{
    const char* root = std::getenv("QELVANE_PLATFORM_ROOT");
    // Both variables must name the same folder, so a scratch variable left over in a shell stops
    // here before `run` is called.
    if (root == nullptr || fs::path(root) != scratch)
    {
        std::cerr << program << ": " << kScratchVariable << " is set by the program itself; "
                  << "start it without\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    run(scratch);
    benchmark::Shutdown();
    return 0;
}

int RunInScratchFolder(char** argv, const char* program)
{
    // Must outlive the child, which works inside this folder; hence the wait before returning.
    const qelvane::test::TempPlatformRoot scratch;
    WriteSizeTables(scratch.dataFolder());
    setenv(kScratchVariable, scratch.path().c_str(), 1);
    pid_t child = 0;
    // Comes before SIGINT is ignored, because an ignored signal stays ignored in a spawned
    // program.
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0)
    {
        std::cerr << program << ": cannot start itself again\n";
        return 1;
    }
    // Ctrl+C ends the child; this process stays to remove the folder.
    std::signal(SIGINT, SIG_IGN);
    int status = 0;
    waitpid(child, &status, 0);
    // Follows the shell convention for signals: a child ended by SIGINT (2) gives 130.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

int RunInScratchPlatformRoot(int argc, char** argv, const char* program,
                             const std::function<void(const fs::path&)>& run)
{
    if (const char* scratch = std::getenv(kScratchVariable))
        return RunBenchmarks(argc, argv, program, scratch, run);
    return RunInScratchFolder(argv, program);
}
} // namespace qelvane::bench
