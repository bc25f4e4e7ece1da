// The start of a benchmark program that runs in a platform root of its own: the libraries
// read the platform root when they load, before main, so the program starts itself again
// with a scratch folder as its root, and removes the folder when that run ends. The user's
// own root is never touched. The folder's standard hole sizes are 2, 4 and 20 mm and 1/8 and
// 1/4 inch, so that no message box interrupts a run.
#pragma once

#include <filesystem>
#include <functional>

namespace qelvane::bench
{
// Call from main. In the second run, `run` gets the scratch folder once Google Benchmark has
// taken its arguments; it registers and runs the benchmarks. `program` names the program in
// messages. Returns main's result.
int RunInScratchPlatformRoot(int argc, char** argv, const char* program,
                             const std::function<void(const std::filesystem::path&)>& run);
} // namespace qelvane::bench
