// The standard hole-size tables as the next check run reads them: a size disabled in the
// table, or the other table chosen in the hole-size dialog, changes what the standard-drill
// rule finds without the add-in being started again.
#include <CHoleStdDrillSizeDlg.h>
#include <QELEngine.h>

#include <CQelRule.h>
#include <QELResultSet.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>
#include <uidriver/Driver.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>
#include <win32/observe.h>

#include <grid/CGXGridWnd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using namespace qelvane::test;

std::filesystem::path SourceFile(const std::string& relative)
{
    return std::filesystem::path(QELVANE_SOURCE_DIR) / relative;
}

class DrillTableRunTest : public ::testing::Test
{
protected:
    // The add-in module starts the grid library; the test program has to.
    static void SetUpTestSuite() { OrvicadeStart(); }

    void SetUp() override
    {
        const auto tables = SourceFile("examples/tables");
        for (const char* table : {"Metric.txt", "Inch.txt"})
            std::filesystem::copy_file(tables / table, m_root.dataFolder() / table);
        ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &m_host), S_OK);
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        m_engine->AddRef();
        VARIANT_BOOL connected = VARIANT_FALSE;
        ASSERT_EQ(m_engine->ConnectToHost(m_host, 1, &connected), S_OK);
        const auto path = m_parts.path() / "block.json";
        std::filesystem::copy_file(SourceFile("examples/machined-block.json"), path);
        ASSERT_EQ(m_host->OpenPart(path.wstring().c_str(), &m_part), S_OK);
        ASSERT_EQ(vortell::GetDocumentControl(m_part)->SetUnits(0, 2, 0, 2), S_OK);
        win32::observe::clearMessageBoxes();
    }

    void TearDown() override
    {
        VARIANT_BOOL disconnected = VARIANT_FALSE;
        m_engine->DisconnectFromHost(&disconnected);
        m_engine->Release();
        m_part.Release();
        m_host.Release();
        win32::observe::clearMessageBoxes();
    }

    // The findings of the standard-drill rule in a run of the milled process; -1 when the
    // rule did not run.
    int NonStandardHoles()
    {
        bool noRules = false;
        bool noBodies = false;
        const QELResultSetList sets =
            m_engine->CheckValidator()->RunChecks(m_part, nullptr, noRules, noBodies);
        for (const auto& set : sets)
        {
            if (set->getRule() != nullptr && set->getRule()->m_ruleType == QEL_HOLE_STD_DRILL_SIZE)
                return set->getNumResults();
        }
        return -1;
    }

    TempPlatformRoot m_root;
    TempFolder m_parts;
    CComPtr<IVortell> m_host;
    CComObject<QELEngine>* m_engine = nullptr;
    CComPtr<IModelDoc2> m_part;
};

TEST_F(DrillTableRunTest, TheNextRunReadsTheTablesAsTheyAreThen)
{
    const int standard = NonStandardHoles();
    ASSERT_EQ(standard, 0) << "every hole of the block is a metric standard size";

    // Every size disabled, as the dialog writes a table whose check boxes are cleared.
    std::ifstream in(m_root.dataFolder() / "Metric.txt");
    std::ostringstream cleared;
    for (std::string line; std::getline(in, line);)
        cleared << line.substr(0, line.size() - 1) << "0\n";
    in.close();
    std::ofstream(m_root.dataFolder() / "Metric.txt") << cleared.str();
    const int disabled = NonStandardHoles();
    EXPECT_GT(disabled, 0);

    // The inch table chosen in the dialog: the metric holes are no inch sizes either.
    std::filesystem::copy_file(SourceFile("examples/tables") / "Metric.txt",
                               m_root.dataFolder() / "Metric.txt",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(NonStandardHoles(), 0);
    uidriver::Driver driver;
    int steps = 0;
    driver.whenIdle(
        [&](HWND dialog)
        {
            ++steps;
            driver.click(GetDlgItem(dialog, 7131));
        });
    driver.whenIdle(
        [&](HWND dialog)
        {
            ++steps;
            driver.click(GetDlgItem(dialog, IDOK));
        });
    m_engine->EditStandardHoleSizes();
    ASSERT_EQ(steps, 2);
    ASSERT_EQ(m_engine->Params().StandardDrillTexts()[0], L"Inch Unit");
    EXPECT_EQ(NonStandardHoles(), disabled);
}
} // namespace
