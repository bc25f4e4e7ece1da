// Times the seven sheet-metal rules on a recognised sheet with many holes: the whole rule
// run (RuleEngine::execute) and each rule on its own. The spacing rules pair every hole with
// every other on its face, so their time shows whether that search grows faster than the
// holes do.
#include "PerforatedSheet.h"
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
#include <vortell/HostStart.h>
#include <win32/utf8.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

namespace
{
using namespace qelvane::hostcheck;
namespace fs = std::filesystem;

// The first argument of BM_SheetMetalRule is an index into this array, so a rule added or removed
// here also needs the dense range 0 to 6 in its registration changed.
constexpr QELRuleType_e kRules[] = {
    QEL_SM_HOLE_DIA_TCK_RATIO,
    QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
    QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO,
    QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO,
    QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO,
    QEL_SM_MIN_BEND_RADIUS,
    QEL_SM_HOLE_STD_DRILL_SIZE,
};

// Set in main's callback before any benchmark runs; PartFile builds its paths from it.
fs::path g_scratch;

const fs::path& PartFile(int holes)
{
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so the part is written once per hole count and its path reused.
    static std::map<int, fs::path> files;
    auto& path = files[holes];
    if (path.empty())
    {
        path = g_scratch / ("sheet-" + std::to_string(holes) + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a host opens it.
        std::ofstream(path, std::ios::binary) << PerforatedSheetPart(holes);
    }
    return path;
}

// A sheet opened in a new host, the engine readied with the sheet-metal rules and the sheet
// recognised; the recognition ends with the object.
class RecognisedSheet
{
public:
    // The steps build on each other: the units come from the open document, and the engine is
    // prepared with them before the recognizer is looked for. If one throws, the destructor does
    // not run, so Terminate is not called; members already built still release what they hold.
    explicit RecognisedSheet(int holes)
    {
        if (FAILED(CreateVortellApplication(&m_application)))
            throw std::runtime_error("the host cannot be started");
        if (FAILED(m_application->OpenPart(PartFile(holes).wstring().c_str(), &m_document)))
            throw std::runtime_error(PartFile(holes).string() + " cannot be opened");
        DocumentUnits units;
        if (FAILED(ReadDocumentUnits(m_document, units)))
            throw std::runtime_error("the part gives no units");
        if (PrepareRuleEngine(*FindCheckProcess("sheet-metal"), units).ruleMap.empty())
            throw std::runtime_error("the sheet-metal process has no rules");
        // The rule library brought the recognizer in.
        m_recognizer = std::make_unique<RecognizerLibrary>(L"ombrith");
        if (!m_recognizer->loaded())
            throw std::runtime_error("the recognizer ombrith is not loaded");
        CComPtr<IBody> body;
        CComQIPtr<IVoPartDoc>(m_document)->GetBody(0, &body);
        m_recognizer->Initialize();
        m_recognizer->process(m_application, body, 0, m_processDocument, &m_progress);
    }
    // Runs before the members are destroyed, so the recognizer library and the host are still
    // there for Terminate.
    ~RecognisedSheet() { m_recognizer->Terminate(m_processDocument); }
    RecognisedSheet(const RecognisedSheet&) = delete;
    RecognisedSheet& operator=(const RecognisedSheet&) = delete;

    const QELDocument* document() const { return m_processDocument; }

private:
    // Members are destroyed in reverse order, which lets go of the recognizer before the document
    // and the document before the host.
    CComPtr<IVortell> m_application;
    CComPtr<IModelDoc2> m_document;
    std::unique_ptr<RecognizerLibrary> m_recognizer;
    LanguageModule m_texts{m_application};
    FeatureRecognizerCallback m_progress{nullptr, m_texts, [] { return false; }};
    QELDocument* m_processDocument = nullptr;
};

// The map is keyed by something other than the rule type, so this walks the entries. Null means no
// loaded rule has that type.
const CQelRule* LoadedRule(QELRuleType_e id)
{
    for (const auto& [name, rule] : RuleEngine::getEngine().ruleMap)
        if (rule->m_ruleType == id)
            return rule;
    return nullptr;
}

// The sheet is built before the timed loop, so opening and recognising it are not part of the
// measured time.
void BM_SheetMetalRuleRun(benchmark::State& state)
{
    const RecognisedSheet sheet(static_cast<int>(state.range(0)));
    RuleEngine& engine = RuleEngine::getEngine();
    int examined = 0;
    int findings = 0;
    for (auto _ : state)
    {
        engine.ClearResultSet();
        std::vector<QELResultSet*> sets;
        engine.execute(sheet.document(), sets, nullptr);
        // Starting again from zero makes the counters show one run; without it they would grow
        // with the iteration count.
        examined = findings = 0;
        for (QELResultSet* set : sets)
        {
            examined += set->getNumRuns();
            findings += set->getNumResults();
            // The sets belong to this loop once execute has filled the vector; deleting them is
            // part of the measured time.
            delete set;
        }
    }
    state.counters["examined"] = examined;
    state.counters["findings"] = findings;
    state.SetComplexityN(state.range(0));
}

// Here range(0) picks the rule and range(1) the number of holes, unlike the whole run, where
// range(0) is the number of holes.
void BM_SheetMetalRule(benchmark::State& state)
{
    const RecognisedSheet sheet(static_cast<int>(state.range(1)));
    const CQelRule* rule = LoadedRule(kRules[state.range(0)]);
    if (!rule)
    {
        state.SkipWithError("the rule is not loaded");
        return;
    }
    state.SetLabel(win32::toUtf8(rule->m_name.GetString()));
    int examined = 0;
    int findings = 0;
    for (auto _ : state)
    {
        auto results = std::make_unique<QELResultSet>(rule);
        // execute takes both pointers by reference, so it needs named variables; `results` keeps
        // ownership of the set and frees it at the end of the iteration.
        const QELDocument* document = sheet.document();
        QELResultSet* set = results.get();
        rule->execute(document, set);
        examined = results->getNumRuns();
        findings = results->getNumResults();
    }
    state.counters["examined"] = examined;
    state.counters["findings"] = findings;
}

// The range gives the two ends and the powers of 4 between them: 500, 1024, 4096 and 8000 holes.
// The fit assumes linear growth, so a large error in it points to a rule run that grows
// differently.
BENCHMARK(BM_SheetMetalRuleRun)
    ->RangeMultiplier(4)
    ->Range(500, 8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
// Seven rules times three hole counts make 21 benchmarks.
BENCHMARK(BM_SheetMetalRule)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {500, 2000, 8000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qelvane::bench::RunInScratchPlatformRoot(argc, argv, "qelvane_bench_sheetmetal",
                                                    [](const std::filesystem::path& scratch)
                                                    {
                                                        g_scratch = scratch;
                                                        benchmark::RunSpecifiedBenchmarks();
                                                    });
}
