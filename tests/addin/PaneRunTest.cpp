// The check run as a user makes it: the part open in the host, the menu item chosen, Run
// pressed in the pane; the findings read back from the pane's tree. A part or the pane that
// goes while the run pumps its progress dialog leaves nothing dangling.
#include <QELEngine.h>
#include <QELResultClient.h>

#include <AddinPaneTest.h>
#include <uidriver/Driver.h>
#include <uidriver/TreeItems.h>
#include <uidriver/WindowSearch.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>
#include <vortell/HostDiagnostics.h>
#include <win32/observe.h>
#include <win32/utf8.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int kRunButton = 204;
constexpr int kCloseButton = 206;

std::filesystem::path SourceFile(const std::string& relative)
{
    return std::filesystem::path(QELVANE_SOURCE_DIR) / relative;
}

// The engine the host connects; the test's action runs when the run asks its question
// number m_actAt, inside the progress dialog's pump.
class PumpingEngine : public QELEngine
{
public:
    bool IsCheckCancelled() override
    {
        if (++m_questions == m_actAt && m_action)
            m_action();
        return QELEngine::IsCheckCancelled();
    }

    int m_questions = 0;
    int m_actAt = 0;
    std::function<void()> m_action;
};

// The tree's items as lines, indented two blanks a level.
void TreeLines(HWND tree, HTREEITEM first, int depth, std::vector<std::string>& lines)
{
    for (HTREEITEM item = first; item != nullptr;
         item = uidriver::nextTreeItem(tree, TVGN_NEXT, item))
    {
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                        win32::toUtf8(uidriver::treeItemText(tree, item)));
        TreeLines(tree, uidriver::nextTreeItem(tree, TVGN_CHILD, item), depth + 1, lines);
    }
}

class PaneRunTest : public qelvane::test::AddinPaneTest<PumpingEngine>
{
protected:
    PaneRunTest() : AddinPaneTest("pane-run") {}

    void SetUp() override
    {
        const auto tables = SourceFile("examples/tables");
        for (const char* table : {"Metric.txt", "Inch.txt"})
            std::filesystem::copy_file(tables / table, m_root.dataFolder() / table);
        ASSERT_NO_FATAL_FAILURE(AddinPaneTest::SetUp());
        Connect();
        win32::observe::clearMessageBoxes();
    }

    void TearDown() override
    {
        AddinPaneTest::TearDown();
        win32::observe::clearMessageBoxes();
    }

    vortell::HostControl& Host() { return *vortell::GetHostControl(m_host); }

    // Opens the sample block and the pane through the menu item's callback.
    void OpenBlockAndPane()
    {
        OpenPart(SourceFile("examples/machined-block.json"));
        OpenPane();
    }

    HWND PaneButton(int id)
    {
        const auto panes = Host().TaskpaneViews();
        return panes.empty() ? nullptr : uidriver::findDescendant(panes[0].window, id);
    }

    void PressRun()
    {
        const HWND run = PaneButton(kRunButton);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(IsWindowEnabled(run));
        m_driver.click(run);
        m_driver.pump();
    }

    std::vector<std::string> Tree()
    {
        std::vector<std::string> lines;
        const HWND tree = reinterpret_cast<HWND>(
            static_cast<INT_PTR>(m_engine->ResultClient()->Driver()->GetTreeHandle()));
        TreeLines(tree, uidriver::nextTreeItem(tree, TVGN_ROOT, nullptr), 0, lines);
        return lines;
    }
};

TEST_F(PaneRunTest, PressingRunShowsTheFindingsAsATreeAndKeepsThemForThePart)
{
    OpenBlockAndPane();
    PressRun();

    // Failed rules first; under each group the rules by severity, the run's order among
    // equals; a rule that examined nothing shows its name alone.
    const std::vector<std::string> expected = {
        "Failed rules [1/11]", "  Hole Depth to Diameter Ratio [Failed 3/6]",
        "    Instance [1]",    "    Instance [2]",
        "    Instance [3]",    "Passed rules [10/11]",
    };
    const std::vector<std::string> tree = Tree();
    ASSERT_GE(tree.size(), expected.size() + 10);
    EXPECT_EQ(std::vector<std::string>(tree.begin(), tree.begin() + 6), expected);
    const std::vector<std::string> passed(tree.begin() + 6, tree.end());
    EXPECT_EQ(passed.size(), 10u);
    EXPECT_NE(std::find(passed.begin(), passed.end(), "  Flat Bottom Holes [Passed 4/4]"),
              passed.end());
    EXPECT_NE(std::find(passed.begin(), passed.end(), "  Standard Drill Sizes [Passed 2/2]"),
              passed.end());
    EXPECT_NE(std::find(passed.begin(), passed.end(), "  Sharp Inner Corners"), passed.end());

    QELResultClient& client = *m_engine->ResultClient();
    EXPECT_EQ(client.GetActiveView(), 2);
    EXPECT_EQ(client.m_resultsShown, 1);
    EXPECT_TRUE(IsWindowEnabled(PaneButton(kRunButton)));
    EXPECT_EQ(m_engine->LastRunResults().size(), 11u);
    const QELDocState* state = m_engine->DocumentState(m_part);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->results, m_engine->LastRunResults());
    EXPECT_EQ(state->history.back(), QELDocRunCompleted);
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
    ASSERT_FALSE(Host().JournalLines().empty());

    // A second run replaces the tree instead of adding to it.
    PressRun();
    EXPECT_EQ(Tree(), tree);
}

TEST_F(PaneRunTest, WithThePaneClosedTheRunOnlyWritesItsJournalLine)
{
    OpenPart(SourceFile("examples/machined-block.json"));
    const std::size_t lines = Host().JournalLines().size();
    EXPECT_EQ(m_engine->InvokeValidator(), S_OK);
    EXPECT_EQ(Host().JournalLines().size(), lines + 1);
    EXPECT_TRUE(m_engine->LastRunResults().empty());
    EXPECT_EQ(m_engine->m_questions, 0) << "no run started";
}

// What may happen while the progress dialog pumps: the part or the pane goes, or the user
// presses the pane's buttons, which the busy pane holds off.
TEST_F(PaneRunTest, APartOrThePaneGoingDuringTheRunLeavesNothingDangling)
{
    const struct
    {
        const char* row;
        std::function<void()> action;
        bool paneStays;
    } rows[] = {
        {"the part closes", [this] { EXPECT_EQ(m_host->CloseDocument(m_part), S_OK); }, false},
        {"the host destroys the pane",
         [this] { EXPECT_EQ(m_engine->TaskPaneView()->DeleteView(), S_OK); }, false},
        {"the pane's close and run buttons",
         [this]
         {
             m_driver.click(PaneButton(kCloseButton));
             m_driver.click(PaneButton(kRunButton));
         },
         true},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        OpenBlockAndPane();
        m_engine->m_questions = 0;
        m_engine->m_actAt = 3;
        m_engine->m_action = r.action;
        PressRun();
        m_engine->m_action = nullptr;
        EXPECT_GT(m_engine->m_questions, 3) << "the run went on";
        EXPECT_EQ(m_engine->ResultClient() != nullptr, r.paneStays);
        if (r.paneStays)
        {
            EXPECT_EQ(m_engine->ResultClient()->GetActiveView(), 2);
            EXPECT_EQ(Tree().front(), "Failed rules [1/11]");
        }
        // Whatever went, the engine still runs and shuts down cleanly.
        if (m_engine->ResultClient() != nullptr)
            m_engine->CloseSession();
        m_part.Release();
        CComPtr<IModelDoc2> open;
        if (m_host->GetFirstDocument(&open) == S_OK && open)
        {
            EXPECT_EQ(m_host->CloseDocument(open), S_OK);
        }
    }
}
} // namespace
