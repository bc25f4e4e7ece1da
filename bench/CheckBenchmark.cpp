// Times a check of parts with many holes, whole as a run of the host program and in its
// steps: reading the part file, recognition (Initialize, process, Terminate), the rule run
// (RuleEngine::execute), in which the inaccessible features rule casts one ray at the plate
// per hole, and each hole rule on its own; the whole check through the add-in with Run
// pressed in its pane; and the turning-axis finder on shafts of many
// coaxial faces. After the runs it prints how each time grows with the size: the exponent k
// of time ~ size^k between each two sizes and over the whole range.
#include "HostPart.h"
#include "PerforatedPlate.h"
#include "PlatePockets.h"
#include "RegisterServer.h"
#include "ScratchPlatformRoot.h"

#include <CQelRule.h>
#include <CheckProcess.h>
#include <DocumentUnits.h>
#include <LanguageModule.h>
#include <QELResultSet.h>
#include <RecognizerLibrary.h>
#include <RuleEngine.h>
#include <RuleEnginePreparation.h>
#include <RunCallbacks.h>
#include <TurningAxisFinder.h>
#include <uidriver/Driver.h>
#include <uidriver/WindowSearch.h>
#include <vortell/HostControl.h>
#include <vortell/HostStart.h>

#include <benchmark/benchmark.h>
#include <commctrl.h>
#include <nlohmann/json.hpp>
#include <objbase.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace
{
using namespace qelvane::hostcheck;
namespace fs = std::filesystem;

fs::path g_scratch;

// The perforated plate with what every hole rule reads of a hole: each simple hole is
// drilled as one member from the top through the bottom, and made by a hole feature of a
// metric standard. With pockets, beside every fourth hole a pocket that the hole meets.
std::string PlateForHoleRules(int holes, bool pockets)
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
    if (pockets)
        qelvane::bench::AddPockets(part, holes);
    return part.dump();
}

// One part file per hole count, with or without pockets, written once.
const fs::path& PartFile(int holes, bool pockets = false)
{
    static std::map<std::pair<int, bool>, fs::path> files;
    auto& path = files[{holes, pockets}];
    if (path.empty())
    {
        path =
            g_scratch / ("plate-" + std::to_string(holes) + (pockets ? "-pockets" : "") + ".json");
        std::ofstream(path, std::ios::binary) << PlateForHoleRules(holes, pockets);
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

CComPtr<IModelDoc2> Open(IVortell* application, int holes, bool pockets)
{
    CComPtr<IModelDoc2> document;
    if (FAILED(application->OpenPart(PartFile(holes, pockets).wstring().c_str(), &document)))
        throw std::runtime_error(PartFile(holes, pockets).string() + " cannot be opened");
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
    explicit OpenedPart(int holes, bool pockets = false)
        : application(StartHost()), document(Open(application, holes, pockets)),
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

// A host with the add-in and the result pane control registered in the scratch root, as an
// installer registers them, the part open and the add-in's pane open; Run is pressed in the
// pane as a user presses it.
class AddinSession
{
public:
    explicit AddinSession(const fs::path& part)
    {
        static const bool registered = Register();
        if (!registered || FAILED(CoInitialize(nullptr)))
            throw std::runtime_error("the add-in and the control cannot be registered");
        if (FAILED(vortell::CreateVortellHost(L"34.0.0", L"english", &m_host)))
            throw std::runtime_error("the host cannot be started");
        vortell::HostControl& control = *vortell::GetHostControl(m_host);
        control.LoadRegisteredAddins();
        if (FAILED(m_host->OpenPart(part.wstring().c_str(), &m_document)))
            throw std::runtime_error(part.string() + " cannot be opened");
        for (const vortell::MenuItemRecord& item : control.MenuItems())
            if (item.documentKind == voDocumentPart)
                control.ChooseMenuItem(voDocumentPart, item.text + L"@" + item.menu);
        for (const vortell::TaskpaneRecord& pane : control.TaskpaneViews())
            if (pane.visible)
            {
                m_run = uidriver::findDescendant(pane.window, 204);
                m_tree = uidriver::findDescendant(pane.window, 6002);
            }
        if (m_run == nullptr || m_tree == nullptr)
            throw std::runtime_error("the add-in opened no pane with a Run button and a tree");
    }

    ~AddinSession()
    {
        m_document.Release();
        if (m_host)
            vortell::GetHostControl(m_host)->UnloadAddins();
        m_host.Release();
        CoUninitialize();
    }

    AddinSession(const AddinSession&) = delete;
    AddinSession& operator=(const AddinSession&) = delete;

    void PressRun()
    {
        m_driver.click(m_run);
        m_driver.pump();
    }

    int TreeItems() const { return static_cast<int>(SendMessageW(m_tree, TVM_GETCOUNT, 0, 0)); }

private:
    static bool Register()
    {
        const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
        if (FAILED(vortell::RegisterAddin((bin / "halcyra.so").wstring(), L"Halcyra.QELEngine.1")))
            return false;
        return qelvane::bench::RegisterServer(bin / "quorelle.so");
    }

    CComPtr<IVortell> m_host;
    CComPtr<IModelDoc2> m_document;
    HWND m_run = nullptr;
    HWND m_tree = nullptr;
    uidriver::Driver m_driver;
};

// The whole check through the add-in: Run pressed in the pane, the progress dialog, the
// recognizer and the rules, the result tree written into the pane. Beside
// BM_RecognitionAndRuleRun it shows what the add-in and the pane add.
void BM_AddinCheckRun(benchmark::State& state)
{
    try
    {
        AddinSession session(PartFile(static_cast<int>(state.range(0))));
        for (auto _ : state)
            session.PressRun();
        state.counters["tree_items"] = session.TreeItems();
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
    }
    state.SetComplexityN(state.range(0));
}

// One hole rule of the milled process on its own, as the engine runs it; each hole of the
// plate is examined by it. The holes-crossing-a-cavity rule gets a plate with pockets.
void BM_HoleRule(benchmark::State& state, QELRuleType_e ruleType)
{
    OpenedPart part(static_cast<int>(state.range(0)), ruleType == QEL_HOLE_INTERSECTING);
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

void HoleCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
}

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
            ->Apply(HoleCounts);
    }
}

// The whole check as a user runs it: the host program started on the part file, its
// findings written to /dev/null. Also counts the program's peak memory.
void BM_CheckProcess(benchmark::State& state)
{
    const std::string file = PartFile(static_cast<int>(state.range(0))).string();
    char* arguments[] = {const_cast<char*>(QELVANE_HOST_PROGRAM), const_cast<char*>("check"),
                         const_cast<char*>(file.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    long peak = 0;
    for (auto _ : state)
    {
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawn(&child, QELVANE_HOST_PROGRAM, &actions, nullptr, arguments, environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3))
        {
            state.SkipWithError("the host program failed");
            break;
        }
        peak = std::max(peak, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.SetComplexityN(state.range(0));
}

// A shaft along z of faces, each a cylinder between two circles of its own.
nlohmann::json CoaxialShaft(int faces)
{
    nlohmann::json edges = nlohmann::json::array();
    nlohmann::json shaftFaces = nlohmann::json::array();
    for (int i = 0; i < faces; ++i)
    {
        nlohmann::json loops = nlohmann::json::array();
        for (const double z : {0.01 * i, 0.01 * i + 0.005})
        {
            const std::string id = "e" + std::to_string(edges.size());
            edges.push_back({{"id", id},
                             {"curve",
                              {{"kind", "circle"},
                               {"centre", {0, 0, z}},
                               {"normal", {0, 0, 1}},
                               {"radius", 0.01}}}});
            loops.push_back({{"kind", "outer"}, {"coedges", {id}}});
        }
        shaftFaces.push_back(
            {{"id", "f" + std::to_string(i)},
             {"area", 0.0003},
             {"surface",
              {{"kind", "cylinder"}, {"point", {0, 0, 0}}, {"axis", {0, 0, 1}}, {"radius", 0.01}}},
             {"loops", loops}});
    }
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
            {"bodies", {{{"edges", edges}, {"faces", shaftFaces}}}}};
}

void BM_TurningAxisFinder(benchmark::State& state)
{
    const qelvane::test::HostPart part(CoaxialShaft(static_cast<int>(state.range(0))));
    MOD_BODY body(part.body(0));
    for (auto _ : state)
    {
        const TurningAxisFinder finder(body);
        if (!finder.IsFound())
        {
            state.SkipWithError("no axis found");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CheckProcess)->Apply(HoleCounts)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LoadPart)->Apply(HoleCounts);
BENCHMARK(BM_Recognition)->Apply(HoleCounts);
BENCHMARK(BM_RuleRun)->Apply(HoleCounts);
BENCHMARK(BM_RecognitionAndRuleRun)->Apply(HoleCounts);
BENCHMARK(BM_AddinCheckRun)->Apply(HoleCounts);
BENCHMARK(BM_TurningAxisFinder)
    ->RangeMultiplier(2)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond);

// The console report, followed by the growth exponents of each benchmark: from the times
// per iteration (real time where the benchmark uses it, else processor time), or from their
// medians when the runs are repeated.
class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const std::int64_t size = SizeOf(run);
            if (!Counted(run) || run.error_occurred || size <= 0)
                continue;
            const bool realTime = run.run_name.time_type.find("real_time") != std::string::npos;
            m_times[run.run_name.function_name].push_back(
                {size, realTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()});
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nGrowth exponents (time ~ size^k):\n";
        for (const auto& [name, times] : m_times)
        {
            if (times.size() < 2)
                continue;
            out << "  " << name << ":";
            for (std::size_t i = 1; i < times.size(); ++i)
                out << "  " << times[i - 1].size << "->" << times[i].size << " "
                    << Exponent(times[i - 1], times[i]);
            out << "  overall " << Exponent(times.front(), times.back()) << "\n";
        }
    }

private:
    struct Timed
    {
        std::int64_t size;
        double time;
    };

    // One time per size: a repeated benchmark's median, else its single run.
    static bool Counted(const Run& run)
    {
        if (run.repetitions > 1)
            return run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        return run.run_type == Run::RT_Iteration;
    }

    // The size a run was given: its complexity, which the library leaves out of the
    // aggregates, so for those the first argument in the run's name, which the benchmarks
    // here take as their size.
    static std::int64_t SizeOf(const Run& run)
    {
        if (run.run_type == Run::RT_Iteration)
            return run.complexity_n;
        const std::string& args = run.run_name.args;
        std::int64_t size = 0;
        std::from_chars(args.data(), args.data() + args.size(), size);
        return size;
    }

    static double Exponent(const Timed& small, const Timed& large)
    {
        return std::log(large.time / small.time) /
               std::log(static_cast<double>(large.size) / static_cast<double>(small.size));
    }

    std::map<std::string, std::vector<Timed>> m_times;
};
} // namespace

int main(int argc, char** argv)
{
    return qelvane::bench::RunInScratchPlatformRoot(argc, argv, "qelvane_bench_check",
                                                    [](const std::filesystem::path& scratch)
                                                    {
                                                        g_scratch = scratch;
                                                        RegisterHoleRuleBenchmarks();
                                                        GrowthReporter reporter;
                                                        benchmark::RunSpecifiedBenchmarks(
                                                            &reporter);
                                                    });
}
