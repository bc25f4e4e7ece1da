// Times what every check pays before it opens the part: registering the add-in and the result
// pane control into an empty platform root (some hundreds of registry writes, each saving its
// hive whole), and finding a loaded module by name among the process's libraries. The check
// keeps its root in /dev/shm: TMPDIR=/dev/shm puts this program's root there too.
#include "RegisterServer.h"
#include "ScratchPlatformRoot.h"

#include <vortell/HostControl.h>

#include <benchmark/benchmark.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

fs::path g_scratch;

fs::path BinFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// The add-in and the pane control registered into a root without a registry, as the check
// does; the registry is taken away again between the runs.
void BM_RegisterAddinAndControl(benchmark::State& state)
{
    const fs::path bin = BinFolder();
    // Kept loaded, so that the runs time the registration and not the loading of the modules.
    const HMODULE addin = LoadLibraryW((bin / "halcyra.so").wstring().c_str());
    const HMODULE control = LoadLibraryW((bin / "quorelle.so").wstring().c_str());
    if (addin == nullptr || control == nullptr)
        state.SkipWithError("the add-in or the control cannot be loaded");
    for (auto _ : state)
    {
        state.PauseTiming();
        fs::remove_all(g_scratch / "registry");
        state.ResumeTiming();
        if (FAILED(
                vortell::RegisterAddin((bin / "halcyra.so").wstring(), L"Halcyra.QELEngine.1")) ||
            !qelvane::bench::RegisterServer(bin / "quorelle.so"))
        {
            state.SkipWithError("the add-in or the control cannot be registered");
            break;
        }
    }
    if (control != nullptr)
        FreeLibrary(control);
    if (addin != nullptr)
        FreeLibrary(addin);
}

// A module found by its file name and its file name asked for, with the add-in and what it
// needs loaded: what module lookups cost while the add-in runs.
void BM_ModuleLookup(benchmark::State& state)
{
    const HMODULE addin = LoadLibraryW((BinFolder() / "halcyra.so").wstring().c_str());
    if (addin == nullptr)
        state.SkipWithError("the add-in cannot be loaded");
    wchar_t path[MAX_PATH];
    for (auto _ : state)
    {
        const HMODULE found = GetModuleHandleW(L"halcyra.so");
        benchmark::DoNotOptimize(GetModuleFileNameW(found, path, MAX_PATH));
    }
    if (addin != nullptr)
        FreeLibrary(addin);
}

BENCHMARK(BM_RegisterAddinAndControl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleLookup)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return qelvane::bench::RunInScratchPlatformRoot(argc, argv, "qelvane_bench_registration",
                                                    [](const fs::path& scratch)
                                                    {
                                                        g_scratch = scratch;
                                                        benchmark::RunSpecifiedBenchmarks();
                                                    });
}
