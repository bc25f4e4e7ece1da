// Times the steps of a check of parts with many holes: reading the part file, recognition
// (Initialize, process, Terminate), the rule run (RuleEngine::execute) and each hole rule on
// its own; in the rule run the inaccessible features rule casts one ray at the plate per hole.
#include "PerforatedPlate.h"
#include "TempPlatformRoot.h"

#include <CQelRule.h>
#include <CheckProcess.h>
#include <DocumentUnits.h>
#include <LanguageModule.h>
#include <QELResultSet.h>
#include <RecognizerLibrary.h>
#include <RuleEngine.h>
#include <RuleEnginePreparation.h>
#include <RunCallbacks.h>
#include <vortell/VortellApplication.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

extern char** environ;

namespace
{
using namespace qelvane::hostcheck;
namespace fs = std::filesystem;

// Set only in the copy of the program that runs the benchmarks: the scratch folder, which
// is also its platform root.
constexpr const char* kScratchVariable = "QELVANE_BENCH_SCRATCH";

fs::path g_scratch;

// The perforated plate with what every hole rule reads of a hole: each simple hole is
// drilled as one member from the top through the bottom, and made by a hole feature of a
// metric standard.
std::string PlateForHoleRules(int holes)
{
    nlohmann::json part = nlohmann::json::parse(qelvane::test::PerforatedPlatePart(holes));
    nlohmann::json& body = part["bodies"][0];
    nlohmann::json tree = nlohmann::json::array();
    for (nlohmann::json& hole : body["recognition"]["machining"]["features"])
    {
        const nlohmann::json& wall = hole["faces"][0];
        hole["endFaces2"] = {"bottom"};
        hole["members"] = {{{"type", 1},
                            {"faces", hole["faces"]},
                            {"axis", hole["axis"]},
                            {"radius", hole["holeDiameter"].get<double>() / 2},
                            {"depth", hole["depth"]},
                            {"supportEndFaces2", {"top"}},
                            {"supportEndFaces1", {"bottom"}}}};
        tree.push_back({{"type", "Hole"}, {"madeFaces", {wall}}, {"holeStandard", 1}});
    }
    part["features"] = std::move(tree);
    return part.dump();
}

// One part file per hole count, written once.
const fs::path& PartFile(int holes)
{
    static std::map<int, fs::path> files;
    auto& path = files[holes];
    if (path.empty())
    {
        path = g_scratch / ("plate-" + std::to_string(holes) + ".json");
        std::ofstream(path, std::ios::binary) << PlateForHoleRules(holes);
    }
    return path;
}

CComPtr<IVortell> StartHost()
{
    CComPtr<IVortell> application;
    if (FAILED(CreateVortellApplication(&application)))
        throw std::runtime_error("the host cannot be started");
    return application;
}

CComPtr<IModelDoc2> Open(IVortell* application, int holes)
{
    CComPtr<IModelDoc2> document;
    if (FAILED(application->OpenPart(PartFile(holes).wstring().c_str(), &document)))
        throw std::runtime_error(PartFile(holes).string() + " cannot be opened");
    return document;
}

// Readies the engine with the milled process's rules, which brings the recognizer in.
RecognizerLibrary PrepareMilledCheck(IModelDoc2* document)
{
    DocumentUnits units;
    if (FAILED(ReadDocumentUnits(document, units)))
        throw std::runtime_error("the part gives no units");
    if (PrepareRuleEngine(*FindCheckProcess("milled"), units).ruleMap.empty())
        throw std::runtime_error("the milled process has no rules");
    RecognizerLibrary recognizer(L"ravenstok");
    if (!recognizer.loaded())
        throw std::runtime_error("the recognizer ravenstok is not loaded");
    return recognizer;
}

CComPtr<IBody> FirstBody(IModelDoc2* document)
{
    CComPtr<IBody> body;
    CComQIPtr<IVoPartDoc>(document)->GetBody(0, &body);
    return body;
}

// An opened part with the milled process's rules ready, and its one body.
struct OpenedPart
{
    explicit OpenedPart(int holes)
        : application(StartHost()), document(Open(application, holes)),
          recognizer(PrepareMilledCheck(document)), body(FirstBody(document))
    {
    }

    void recognize(QELDocument*& processDocument)
    {
        recognizer.Initialize();
        recognizer.process(application, body, 0, processDocument, &progress);
    }

    CComPtr<IVortell> application;
    CComPtr<IModelDoc2> document;
    RecognizerLibrary recognizer;
    CComPtr<IBody> body;
    LanguageModule texts{application};
    FeatureRecognizerCallback progress{nullptr, texts, [] { return false; }};
};

// Runs the rules once and drops their sets; returns the number of findings.
int RunRules(const QELDocument* processDocument)
{
    RuleEngine& engine = RuleEngine::getEngine();
    engine.ClearResultSet();
    std::vector<QELResultSet*> sets;
    engine.execute(processDocument, sets, nullptr);
    int findings = 0;
    for (QELResultSet* set : sets)
    {
        findings += set->getNumResults();
        delete set;
    }
    return findings;
}

void BM_LoadPart(benchmark::State& state)
{
    const fs::path& file = PartFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        CComPtr<IVortell> application;
        if (FAILED(CreateVortellApplication(&application)))
        {
            state.SkipWithError("the host cannot be started");
            break;
        }
        CComPtr<IModelDoc2> document;
        if (FAILED(application->OpenPart(file.wstring().c_str(), &document)))
        {
            state.SkipWithError("the part cannot be opened");
            break;
        }
        benchmark::DoNotOptimize(document.p);
    }
    state.SetComplexityN(state.range(0));
}

void BM_Recognition(benchmark::State& state)
{
    OpenedPart part(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        QELDocument* processDocument = nullptr;
        part.recognize(processDocument);
        benchmark::DoNotOptimize(processDocument);
        part.recognizer.Terminate(processDocument);
    }
    state.SetComplexityN(state.range(0));
}

void BM_RuleRun(benchmark::State& state)
{
    OpenedPart part(static_cast<int>(state.range(0)));
    QELDocument* processDocument = nullptr;
    part.recognize(processDocument);
    int findings = 0;
    for (auto _ : state)
        findings = RunRules(processDocument);
    part.recognizer.Terminate(processDocument);
    state.counters["findings"] = findings;
    state.SetComplexityN(state.range(0));
}

void BM_RecognitionAndRuleRun(benchmark::State& state)
{
    OpenedPart part(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        QELDocument* processDocument = nullptr;
        part.recognize(processDocument);
        benchmark::DoNotOptimize(RunRules(processDocument));
        part.recognizer.Terminate(processDocument);
    }
    state.SetComplexityN(state.range(0));
}

// One hole rule of the milled process on its own, as the engine runs it; each hole of the
// plate is examined by it.
void BM_HoleRule(benchmark::State& state, QELRuleType_e ruleType)
{
    OpenedPart part(static_cast<int>(state.range(0)));
    const CQelRule* rule = nullptr;
    for (const auto& [name, registered] : RuleEngine::getEngine().ruleMap)
    {
        if (registered->m_ruleType == ruleType)
            rule = registered;
    }
    if (rule == nullptr)
    {
        state.SkipWithError("the rule library does not have the rule");
        return;
    }
    QELDocument* processDocument = nullptr;
    part.recognize(processDocument);
    int entries = 0;
    for (auto _ : state)
    {
        QELResultSet results(rule);
        QELResultSet* set = &results;
        const QELDocument* examined = processDocument;
        rule->execute(examined, set);
        entries = results.getNumRuns();
    }
    part.recognizer.Terminate(processDocument);
    state.counters["entries"] = entries;
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_LoadPart)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recognition)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleRun)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecognitionAndRuleRun)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A benchmark of each hole rule that the machining rule library has, and of the inaccessible
// features rule, which casts one ray per hole; a rule not built yet is named and left out.
void RegisterHoleRuleBenchmarks()
{
    RuleEngine& engine = RuleEngine::getEngine();
    engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
    const std::pair<const char*, QELRuleType_e> rules[] = {
        {"depth_to_diameter", QEL_HOLE_RATIO},        {"flat_bottom", QEL_HOLE_BOTTOM},
        {"standard_drill", QEL_HOLE_STD_DRILL_SIZE},  {"entry_exit", QEL_HOLE_ENTRY_EXIT},
        {"crossing_cavity", QEL_HOLE_INTERSECTING},   {"partial_hole", QEL_PARTIAL_HOLE},
        {"tool_access", QEL_MILL_INACCESSIBLE_FEATS},
    };
    for (const auto& [name, ruleType] : rules)
    {
        const QELRuleType_e type = ruleType;
        if (std::ranges::none_of(engine.ruleMap, [type](const auto& entry)
                                 { return entry.second->m_ruleType == type; }))
        {
            std::cerr << "qelvane_bench_check: the rule library has no rule " << name << "\n";
            continue;
        }
        benchmark::RegisterBenchmark((std::string("BM_HoleRule/") + name).c_str(),
                                     [type](benchmark::State& state) { BM_HoleRule(state, type); })
            ->RangeMultiplier(10)
            ->Range(100, 10000)
            ->Complexity(benchmark::oN)
            ->Unit(benchmark::kMillisecond);
    }
}

// Standard sizes up to 20 mm, so that no message box interrupts the run.
void WriteSizeTables(const fs::path& folder)
{
    std::ofstream(folder / "Metric.txt") << "2.000000-1\n4.000000-1\n20.000000-1\n";
    std::ofstream(folder / "Inch.txt") << "0.125000-1\n0.250000-1\n";
}

int RunBenchmarks(int argc, char** argv, const fs::path& scratch)
{
    const char* root = std::getenv("QELVANE_PLATFORM_ROOT");
    if (root == nullptr || fs::path(root) != scratch)
    {
        std::cerr << "qelvane_bench_check: " << kScratchVariable << " is set by the program "
                  << "itself; start it without\n";
        return 1;
    }
    g_scratch = scratch;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterHoleRuleBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the program again in a scratch folder of its own, which is its platform root, and
// removes the folder afterwards.
int RunInScratchFolder(char** argv)
{
    const qelvane::test::TempPlatformRoot scratch;
    WriteSizeTables(scratch.dataFolder());
    setenv(kScratchVariable, scratch.path().c_str(), 1);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0)
    {
        std::cerr << "qelvane_bench_check: cannot start itself again\n";
        return 1;
    }
    // Ctrl+C ends the child; this process stays to remove the folder.
    std::signal(SIGINT, SIG_IGN);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

int main(int argc, char** argv)
{
    // The libraries read the platform root when they load, before main, so the root is
    // set for a second run of the program: the user's own is never touched.
    if (const char* scratch = std::getenv(kScratchVariable))
        return RunBenchmarks(argc, argv, scratch);
    return RunInScratchFolder(argv);
}
