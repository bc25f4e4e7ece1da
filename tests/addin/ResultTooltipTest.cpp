// The result tree's tooltips through the add-in: the host's note beside an item with the
// item's title and what its rule checks or its finding's message, pinned for a finding.
#include <QELEngine.h>
#include <QELEntityHighlighter.h>
#include <QELResultClient.h>
#include <ResultTreeBuilder.h>

#include <AddinPaneTest.h>
#include <CQelRule.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <atlcom.h>
#include <objbase.h>
#include <uidriver/TreeItems.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{
// Builds a result tree with one failed and one passed rule, asks the engine for the tooltips of
// its items and compares the notes the host recorded. Finding supplies a result with a fixed
// message, and the ResultTooltip fixture connects the engine, opens pane and part, and fills the
// tree. Helpers walk the tree and work out the title and screen position a note should have. Rules
// are owned by the fixture and result sets refer to them by plain pointer, so the rules must
// outlive the sets.
class Finding : public QELResult
{
public:
    explicit Finding(const wchar_t* message)
        : QELResult(std::vector<QELEntityId>{}), m_message(message)
    {
    }
    // Returns the pointer given at construction without a copy, so the text must live as long as
    // the finding; the tests pass literals.
    const wchar_t* getMessage() const override { return m_message; }

private:
    const wchar_t* m_message;
};

class ResultTooltip : public qelvane::test::AddinPaneTest<QELEngine>
{
protected:
    ResultTooltip() : AddinPaneTest("tooltip") { m_checkHostObjectsGo = false; }

    void SetUp() override
    {
        // The steps after this need what the base fixture sets up, so a fatal failure there must
        // end this SetUp too.
        ASSERT_NO_FATAL_FAILURE(AddinPaneTest::SetUp());
        Connect();
        OpenPane();
        OpenCopy(QELVANE_BLOCK_PART, "block.json");
        m_engine->SetResultPaneMode(2);

        m_failingRule = std::make_unique<CQelRule>(QEL_HOLE_RATIO, 0, QEL_RULE_STATUS_NONE,
                                                   QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_MEDIUM);
        m_failingRule->m_name = L"Hole depth";
        m_passingRule = std::make_unique<CQelRule>(QEL_MILL_SHARP_CORNER, 0, QEL_RULE_STATUS_NONE,
                                                   QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_MEDIUM);
        m_passingRule->m_name = L"Sharp corners";
        auto failing = std::make_shared<QELResultSet>(m_failingRule.get());
        failing->add(new Finding(L"Too deep"));
        // A message of one character, kept for the check that such short messages are not shown.
        failing->add(new Finding(L"x"));
        failing->SetNumRuns(2);
        auto passing = std::make_shared<QELResultSet>(m_passingRule.get());
        // Has a run but no findings, which puts its rule under the passed group.
        passing->SetNumRuns(1);
        m_sets = {failing, passing};
        QELResultClient* client = m_engine->ResultClient();
        ASSERT_TRUE(client->ShowResults(m_sets));
        // The driver hands the window handle over as an integer; going through INT_PTR widens it
        // to pointer size before the cast.
        m_tree = reinterpret_cast<HWND>(static_cast<INT_PTR>(client->Driver()->GetTreeHandle()));
        ASSERT_NE(m_tree, nullptr);
        // Empties the tree, so that it holds just the items that BuildResultTree adds with the
        // client's own text formats.
        SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        m_groups = BuildResultTree(m_tree, m_sets,
                                   {client->m_failedGroupFormat, client->m_passedGroupFormat,
                                    client->m_failedRuleFormat, client->m_passedRuleFormat,
                                    client->m_findingFormat});
        // An item under a collapsed parent has no rectangle. Opening the failed rule and the
        // passed group gives their children a place for a note to stand beside.
        SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(Child(Root(0), 0)));
        SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(Root(1)));
        m_driver.pump();
    }

    void TearDown() override
    {
        // The engine goes first because it has been shown the sets; the sets go next, while their
        // rules still exist.
        ReleaseEngine();
        m_sets.clear();
        AddinPaneTest::TearDown();
    }

    HTREEITEM Next(HTREEITEM item, UINT how) const
    {
        return uidriver::nextTreeItem(m_tree, how, item);
    }
    HTREEITEM Root(int index) const
    {
        // Counts along the top level from the first item: 0 is the failed group and 1 the passed
        // group.
        HTREEITEM item = Next(nullptr, TVGN_ROOT);
        for (; index > 0; --index)
            item = Next(item, TVGN_NEXT);
        return item;
    }
    HTREEITEM Child(HTREEITEM parent, int index) const
    {
        // Steps to the first child and then along its siblings, so index 0 is the first child.
        HTREEITEM item = Next(parent, TVGN_CHILD);
        for (; index > 0; --index)
            item = Next(item, TVGN_NEXT);
        return item;
    }
    std::wstring ItemText(HTREEITEM item) const { return uidriver::treeItemText(m_tree, item); }
    static std::wstring WithoutCounts(const std::wstring& text)
    {
        // Cuts at the last bracket and keeps the space before it: "Hole depth [2]" has its bracket
        // at 11 and gives "Hole depth ". A text without a bracket, or with its last one at the
        // very start, comes back whole.
        const std::size_t bracket = text.rfind(L'[');
        return bracket != std::wstring::npos && bracket > 0 ? text.substr(0, bracket) : text;
    }
    static LONGLONG Value(HTREEITEM item)
    {
        // Tree items cross the engine's interface as 64-bit integers; INT_PTR keeps the handle's
        // full width on the way.
        return static_cast<LONGLONG>(reinterpret_cast<INT_PTR>(item));
    }
    std::vector<vortell::PopupNoteRecord> Notes() const
    {
        return vortell::GetHostControl(m_host)->PopupNotes();
    }
    static std::wstring Text(UINT id)
    {
        CString text;
        text.LoadString(id);
        return text.GetString();
    }
    // Where the note of an item stands: beside its text, three quarters down.
    POINT Anchor(HTREEITEM item, int offset, LONG& placement) const
    {
        RECT rect{};
        // TRUE asks for the rectangle of the text alone and not of the whole row.
        TreeView_GetItemRect(m_tree, item, &rect, TRUE);
        // With a top of 20 and a bottom of 36 this gives 20 + 16 * 3 / 4 = 32.
        POINT left{rect.left, rect.top + (rect.bottom - rect.top) * 3 / 4};
        POINT right{rect.right, left.y};
        // The item rectangle is in the tree's client coordinates while the pane's is in screen
        // coordinates, so both points are converted before they are compared.
        ClientToScreen(m_tree, &left);
        ClientToScreen(m_tree, &right);
        RECT pane{};
        GetWindowRect(GetParent(m_tree), &pane);
        placement = left.x > 200 ? voNoteLeft : voNoteRight;
        // With more than 200 pixels to the left the note stands there: a text starting at 500 with
        // offset 30 gives 470. Otherwise it goes right, but counts from the pane's edge if the
        // text runs past it: a text ending at 260 in a pane ending at 240 gives 270.
        return left.x > 200 ? POINT{left.x - offset, left.y}
                            : POINT{std::min(right.x, pane.right) + offset, right.y};
    }

    // Declared before m_sets and therefore destroyed after it, as the sets keep plain pointers to
    // these rules.
    std::unique_ptr<CQelRule> m_failingRule;
    std::unique_ptr<CQelRule> m_passingRule;
    // Used by one test, yet a member, so that it still exists when TearDown releases the engine.
    std::unique_ptr<CQelRule> m_secondRule;
    QELResultSetList m_sets;
    ResultTreeGroups m_groups;
    HWND m_tree = nullptr;
};

TEST_F(ResultTooltip, EachKindOfItemShowsItsTitleAndTextBesideIt)
{
    const HTREEITEM failedGroup = Root(0);
    const HTREEITEM failedRule = Child(failedGroup, 0);
    const HTREEITEM passedRule = Child(Root(1), 0);
    const HTREEITEM finding = Child(failedRule, 0);
    // A group has a title and no message, while a rule shows a text chosen by whether it failed or
    // passed.
    const struct
    {
        HTREEITEM item;
        std::wstring title;
        std::wstring message;
        int offset;
    } cases[] = {
        {failedGroup, ItemText(failedGroup), L"", 30},
        {failedRule, WithoutCounts(ItemText(failedRule)), Text(172), 30},
        // A rule under the passed group stands closer.
        {passedRule, WithoutCounts(ItemText(passedRule)), Text(166), 15},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.title.begin(), c.title.end()));
        m_engine->ShowResultTooltip(Value(c.item), FALSE);
        ASSERT_FALSE(Notes().empty());
        const vortell::PopupNoteRecord note = Notes().back();
        EXPECT_EQ(note.title, c.title);
        EXPECT_EQ(note.message, c.message);
        LONG placement = -1;
        const POINT at = Anchor(c.item, c.offset, placement);
        EXPECT_EQ(note.x, at.x);
        EXPECT_EQ(note.y, at.y);
        EXPECT_EQ(note.placement, placement);
        // The host keeps the record of a removed note and marks it, so back() is still this case's
        // note.
        m_engine->RemoveResultTooltip();
        EXPECT_TRUE(Notes().back().removed);
    }

    // A finding's note only where finding tooltips are allowed; then it stays pinned.
    const std::size_t shown = Notes().size();
    // FALSE forbids finding tooltips, so the number of notes must not grow.
    m_engine->ShowResultTooltip(Value(finding), FALSE);
    EXPECT_EQ(Notes().size(), shown);
    m_engine->ShowResultTooltip(Value(finding), TRUE);
    ASSERT_EQ(Notes().size(), shown + 1);
    EXPECT_EQ(Notes().back().title,
              WithoutCounts(ItemText(failedRule)) + L" - " + ItemText(finding));
    EXPECT_EQ(Notes().back().message, L"Too deep");
    m_engine->RemoveResultTooltip();
    EXPECT_FALSE(Notes().back().removed) << "a finding's note is pinned";
    // While a finding's note is pinned, a request for another item adds no note either.
    m_engine->ShowResultTooltip(Value(failedRule), FALSE);
    EXPECT_EQ(Notes().size(), shown + 1);

    // A message shorter than two characters shows none.
    m_engine->ResultClient()->m_tooltipPinned = 0;
    m_engine->ShowResultTooltip(Value(Child(failedRule, 1)), TRUE);
    EXPECT_EQ(Notes().back().message, L"");
}

TEST_F(ResultTooltip, AChosenFindingIsTitledAndHighlightedWithItsOwnRuleAsRulesAndTreesChange)
{
    QELResultClient* client = m_engine->ResultClient();
    m_secondRule = std::make_unique<CQelRule>(QEL_HOLE_BOTTOM, 0, QEL_RULE_STATUS_NONE,
                                              QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_MEDIUM);
    m_secondRule->m_name = L"Flat bottoms";
    auto second = std::make_shared<QELResultSet>(m_secondRule.get());
    second->add(new Finding(L"Flat"));
    second->SetNumRuns(1);
    // The assertion inside leaves only the lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const auto show = [&](const QELResultSetList& sets)
    {
        client->ClearResultView();
        ASSERT_TRUE(client->ShowResults(sets));
        // A note stands beside its item: the findings are shown.
        for (HTREEITEM rule = Child(Root(0), 0); rule != nullptr; rule = Next(rule, TVGN_NEXT))
            SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(rule));
    };
    const auto choose = [&](const QELResultSet& set, int finding)
    {
        HTREEITEM rule = Child(Root(0), 0);
        // The item text goes on after the rule's name, so the name is matched as a prefix: rfind
        // with position 0 can match at the start alone. The order of the rules in the tree then
        // does not matter.
        while (rule != nullptr && ItemText(rule).rfind(set.getRule()->m_name.GetString(), 0) != 0)
            rule = Next(rule, TVGN_NEXT);
        ASSERT_NE(rule, nullptr);
        const HTREEITEM item = Child(rule, finding);
        // A finding has the same index in its set as under its rule in the tree.
        const QELResult* const expected = set.getResult(finding);
        SCOPED_TRACE(expected->getMessage());
        client->SelectResultItem(Value(item));
        ASSERT_FALSE(Notes().empty());
        EXPECT_EQ(Notes().back().title, WithoutCounts(ItemText(rule)) + L" - " + ItemText(item));
        EXPECT_EQ(Notes().back().message, expected->getMessage());
        // Compares pointers, so an equal finding of another rule would not pass.
        EXPECT_EQ(client->Highlighter()->HighlightedFinding(), expected);
    };

    const QELResultSet& depths = *m_sets[0];
    ASSERT_NO_FATAL_FAILURE(show({m_sets[0], second}));
    // Going from one rule to the other and back would expose a title or highlight still tied to
    // the rule chosen before.
    choose(depths, 0);
    choose(*second, 0);
    choose(depths, 0);
    // The tree made anew, and with one rule only: its items are read again.
    ASSERT_NO_FATAL_FAILURE(show({second}));
    choose(*second, 0);
    // Takes the set out of the view while the local pointer to it is still alive.
    client->ClearResultView();
}

TEST_F(ResultTooltip, RestingOnARuleInTheTreeShowsItsNote)
{
    const HTREEITEM rule = Child(Root(0), 0);
    RECT rect{};
    TreeView_GetItemRect(m_tree, rule, &rect, TRUE);
    // Two pixels inside the text's corner, so the pointer is on the rule's text. The note has to
    // come from the tree's own hover handling, as the engine is not called here.
    m_driver.moveMouse(m_tree, POINT{rect.left + 2, rect.top + 2});
    m_driver.rest();
    ASSERT_FALSE(Notes().empty());
    EXPECT_EQ(Notes().back().title, WithoutCounts(ItemText(rule)));
    EXPECT_EQ(Notes().back().message, Text(172));
}

TEST_F(ResultTooltip, WhileThePartIsBusyOnlyTheBusyTitleShows)
{
    vortell::GetDocumentControl(m_part)->SetBusy(true);
    m_engine->ShowResultTooltip(Value(Child(Root(0), 0)), FALSE);
    ASSERT_FALSE(Notes().empty());
    // The title is the busy text instead of the rule's name, and the rule's message is left out.
    EXPECT_EQ(Notes().back().title, Text(170));
    EXPECT_EQ(Notes().back().message, L"");
    vortell::GetDocumentControl(m_part)->SetBusy(false);

    // Not an item: nothing.
    const std::size_t shown = Notes().size();
    // The part is no longer busy here, so it is the value -1 alone that keeps a note from
    // appearing.
    m_engine->ShowResultTooltip(-1, FALSE);
    EXPECT_EQ(Notes().size(), shown);
}
} // namespace
