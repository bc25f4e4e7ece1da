// What the engine does once per process: reading the standard hole sizes, loading a rule
// library for good, and its destruction when the core library goes. Each test runs in a
// fresh child process.
#include "EngineProbe.h"
#include "EngineTestSupport.h"

#include "QELDocument.h"

#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
class RuleEngineLifetimeTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void WriteTable(const std::filesystem::path& file, const char* lines)
{
    std::ofstream(file) << lines;
}

// After the engine is gone: the kinds of events in order, repeated ones counted.
void ReportTeardown()
{
    std::string summary = "teardown:";
    std::string last;
    int count = 0;
    const auto flush = [&]
    {
        if (count)
            summary += " " + last + " x" + std::to_string(count);
    };
    for (const std::string& event : probe().events)
    {
        const std::string kind =
            event.rfind("unload", 0) == 0 ? event : event.substr(0, event.rfind(' '));
        if (kind != last)
        {
            flush();
            last = kind;
            count = 0;
        }
        ++count;
    }
    flush();
    std::fprintf(stderr, "%s.\n", summary.c_str());
}
} // namespace

TEST_F(RuleEngineLifetimeTest, TheStandardSizesAreReadOncePerProcess)
{
    const auto scenario = []
    {
        qelvane::test::TempPlatformRoot root;
        WriteTable(root.dataFolder() / "Metric.txt", "3.000000-1\n\n4.500000-0\n6.000000-1\n");
        WriteTable(root.dataFolder() / "Inch.txt", "");
        RuleEngine& engine = RuleEngine::getEngine();
        engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
        const double first = engine.GetMaxDrillSize();
        const std::vector<double> firstSizes = engine.getRule(L"Rule 1001")->m_stdSizes;

        WriteTable(root.dataFolder() / "Metric.txt", "10.000000-1\n");
        engine.update(nullptr, QEL_PART_SHEET_METAL, 0, 0);
        const bool same = engine.GetMaxDrillSize() == first &&
                          engine.getRule(L"Rule 5007")->m_stdSizes == firstSizes;
        std::fprintf(stderr, "first %g, sizes %zu, unchanged %d\n", first, firstSizes.size(), same);
        std::exit(0);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "first 0.006, sizes 2, unchanged 1");
}

TEST_F(RuleEngineLifetimeTest, TheFirstReadingTakesTheEnginesTableSystem)
{
    const auto scenario = []
    {
        qelvane::test::TempPlatformRoot root;
        WriteTable(root.dataFolder() / "Metric.txt", "3.000000-1\n6.000000-1\n");
        WriteTable(root.dataFolder() / "Inch.txt", "0.250000-1\n0.500000-1\n");
        RuleEngine& engine = RuleEngine::getEngine();
        // The inch system's name as the staged English language module gives it.
        CString parameters[4] = {L"Inch Unit", L"DocumentUnit", L"0.000001", L"in"};
        engine.SetStdDrillparameters(parameters);
        engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);

        std::string sizes;
        for (double size : engine.getRule(L"Rule 1003")->m_stdSizes)
            sizes += " " + std::to_string(size);
        std::fprintf(stderr, "largest %.6f, sizes%s\n", engine.GetMaxDrillSize(), sizes.c_str());
        std::exit(0);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0),
                "largest 0.012700, sizes 0.250000 0.500000");
}

// The plain name would find the library in the working folder before the core library's
// own folder, so only the load by the full path gives the library beside the core.
TEST_F(RuleEngineLifetimeTest, TheLibraryBesideTheCoreComesBeforeOneFoundByItsPlainName)
{
    const auto scenario = []
    {
        qelvane::test::TempPlatformRoot root;
        const std::filesystem::path working = root.path() / "working";
        std::filesystem::create_directories(working);
        std::filesystem::copy_file(std::filesystem::path(ENGINE_STAGE_DIR) / "mirelok.so",
                                   working / "mirelok.so");
        std::filesystem::current_path(working);

        RuleEngine::getEngine().update(nullptr, QEL_PART_PRISMATIC, 0, 0);
        std::fprintf(stderr, "beside the core %d\n", ModuleFolder(L"mirelok") == ENGINE_STAGE_DIR);
        std::exit(0);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "beside the core 1");
}

TEST_F(RuleEngineLifetimeTest, DestructionDeletesSetsAndRulesBeforeReleasingEachLoad)
{
    const auto scenario = []
    {
        // Registered before the engine exists, so it runs after the engine is destroyed.
        std::atexit(ReportTeardown);
        qelvane::test::TempPlatformRoot root;
        RuleEngine& engine = RuleEngine::getEngine();
        CComPtr<IModelDoc2> noPart;
        QELDocument document(noPart);

        engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 0, 0);
        engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 0, 0);
        probe().results[6002] = -3;
        {
            HandedOutSets out;
            engine.execute(&document, out.sets, nullptr);
        }
        engine.update(nullptr, QEL_PART_SHEET_METAL, 0, 0);
        probe().reset();
        std::exit(0);
    };
    // The set refused by 6002 with its finding, then the 7 sheet-metal rules in the map and
    // the 4 retired moulding rules, then each library once its last load is released.
    EXPECT_EXIT(
        scenario(), ::testing::ExitedWithCode(0),
        "teardown: delete finding x1 delete rule x11 unload pellion x1 unload sebrant x1\\.");
}
