// The result tree written into a tree view: its groups, rule nodes in order of severity,
// finding nodes, images, state images and item data; and the status text of a run's process.
#include <ResultTreeBuilder.h>

#include <CQelRule.h>
#include <HeadlessTest.h>
#include <QELResult.h>
#include <commctrl.h>

#include <gmock/gmock.h>

#include <cwchar>
#include <string>
#include <vector>

namespace
{
using testing::ElementsAre;

// A finding without entities. Its message is no part of the expected tree texts, since finding
// nodes show a number: the second of a rule reads Instance [2].
class Finding : public QELResult
{
public:
    Finding() : QELResult(std::vector<QELEntityId>{}) {}
    const wchar_t* getMessage() const override { return L"finding"; }
};

// One tree item read back through window messages, with its whole subtree, so that a test can
// compare plain values after a single walk instead of holding item handles.
struct Node
{
    std::wstring text;
    int image;
    int selectedImage;
    // The state image bits as the control holds them, still in their shifted place. They compare
    // with INDEXTOSTATEIMAGEMASK(1), which is 0x1000, and not with the bare index 1.
    UINT stateImage;
    LPARAM data;
    std::vector<Node> children;
};

class ResultTreeTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        m_tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_tree, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_tree);
        HeadlessTest::TearDown();
    }

    // A rule's set with findings findings among runs examined entries.
    std::shared_ptr<QELResultSet> Set(const wchar_t* name, QELRuleSeverity_e severity, int findings,
                                      int runs, QELRuleType_e type = QEL_RULE_NONE)
    {
        // The set gets a bare pointer to the rule, so the fixture keeps the rule alive in m_rules.
        // Each rule sits in its own allocation, which keeps its address when the vector grows on a
        // later call.
        auto& rule = m_rules.emplace_back(std::make_unique<CQelRule>(
            type, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE, severity));
        rule->m_name = name;
        auto set = std::make_shared<QELResultSet>(rule.get());
        for (int i = 0; i < findings; ++i)
            set->add(new Finding());
        // Comes after the findings are added, so that the examined count ends as runs whatever
        // adding did to it: 2 findings and 5 runs give [Failed 2/5].
        set->SetNumRuns(runs);
        return set;
    }

    // Reads a level by taking its first item and then following the next siblings, so the nodes
    // come out in display order. A null parent means the roots. Each item's children are read by
    // recursion, which ends at a leaf with an empty list.
    std::vector<Node> Children(HTREEITEM parent) const
    {
        std::vector<Node> nodes;
        auto item = reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_GETNEXTITEM,
                                                             parent ? TVGN_CHILD : TVGN_ROOT,
                                                             reinterpret_cast<LPARAM>(parent)));
        for (; item != nullptr;
             item = reinterpret_cast<HTREEITEM>(
                 SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
        {
            wchar_t text[200] = {};
            TVITEMW read{};
            read.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
            read.hItem = item;
            read.stateMask = TVIS_STATEIMAGEMASK;
            read.pszText = text;
            read.cchTextMax = 200;
            SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
            nodes.push_back({text, read.iImage, read.iSelectedImage,
                             read.state & TVIS_STATEIMAGEMASK, read.lParam, Children(item)});
        }
        return nodes;
    }

    static std::vector<std::wstring> Texts(const std::vector<Node>& nodes)
    {
        std::vector<std::wstring> texts;
        for (const Node& node : nodes)
            texts.push_back(node.text);
        return texts;
    }

    // Patterns in the order failed group, passed group, failed rule, passed rule, finding. In a
    // group's pattern the first number is the rules in that group and the second all sets of the
    // run.
    const ResultTreeTexts m_texts{L"Failed rules [%d/%d]", L"Passed rules [%d/%d]",
                                  L"%s [Failed %d/%d]", L"%s [Passed %d/%d]", L"Instance [%d]"};
    std::vector<std::unique_ptr<CQelRule>> m_rules;
    HWND m_tree = nullptr;
};

TEST_F(ResultTreeTest, GroupsRulesAndFindingsWithTheirImagesStatesAndItemData)
{
    // One failed rule, two passed ones and a set without a rule. The set without a rule goes into
    // neither group, so the groups read 1 of 4 and 2 of 4 and do not add up to 4. A rule with
    // nothing examined passes, and its node shows the bare name without numbers.
    const QELResultSetList sets = {
        Set(L"Deep Pockets", QEL_SEVERITY_MEDIUM, 2, 5),
        Set(L"Flat Bottom Holes", QEL_SEVERITY_MEDIUM, 0, 4),
        std::make_shared<QELResultSet>(static_cast<const CQelRule*>(nullptr)),
        Set(L"Tight Tolerances", QEL_SEVERITY_LOW, 0, 0),
    };
    // The tree's item data are addresses of these group objects and of the sets, so both have to
    // stay alive while the nodes are used. Index 0 is the failed group, index 1 the passed one.
    const ResultTreeGroups groups = BuildResultTree(m_tree, sets, m_texts);

    const std::vector<Node> roots = Children(nullptr);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].text, L"Failed rules [1/4]") << "a set without a rule counts in all";
    EXPECT_EQ(roots[1].text, L"Passed rules [2/4]");
    EXPECT_EQ(roots[0].data, reinterpret_cast<LPARAM>(groups[0].get()));
    EXPECT_EQ(roots[1].data, reinterpret_cast<LPARAM>(groups[1].get()));
    EXPECT_TRUE(groups[0]->isGroup() && groups[1]->isGroup());
    EXPECT_THAT(Texts(roots[1].children),
                ElementsAre(L"Flat Bottom Holes [Passed 4/4]", L"Tight Tolerances"));

    ASSERT_EQ(roots[0].children.size(), 1u);
    const Node& failed = roots[0].children[0];
    EXPECT_EQ(failed.text, L"Deep Pockets [Failed 2/5]");
    EXPECT_EQ(failed.data, reinterpret_cast<LPARAM>(sets[0].get()));
    EXPECT_THAT(Texts(failed.children), ElementsAre(L"Instance [1]", L"Instance [2]"));
    EXPECT_EQ(failed.children[1].data, reinterpret_cast<LPARAM>(sets[0]->getResult(1)));

    // These point into roots, which must not change while they are in use. The images below run in
    // the same order: 0 on the failed side down to the finding, 1 on the passed side.
    const std::vector<const Node*> everyNode = {&roots[0], &roots[1], &failed, &failed.children[0],
                                                &roots[1].children[0]};
    const int images[] = {0, 1, 0, 0, 1};
    for (std::size_t i = 0; i < everyNode.size(); ++i)
    {
        SCOPED_TRACE(std::string(everyNode[i]->text.begin(), everyNode[i]->text.end()));
        EXPECT_EQ(everyNode[i]->image, images[i]);
        EXPECT_EQ(everyNode[i]->selectedImage, images[i]);
        EXPECT_EQ(everyNode[i]->stateImage, INDEXTOSTATEIMAGEMASK(1));
    }

    const auto first =
        reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // The build leaves the first root selected and open, so the failed rules show without a click.
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0),
              reinterpret_cast<LRESULT>(first));
    EXPECT_TRUE(
        SendMessageW(m_tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(first), TVIS_EXPANDED) &
        TVIS_EXPANDED);
    EXPECT_EQ(ResultNodeKindOf(m_tree, first), ResultNodeKind::Group);

    // Each level down is told by its kind, with the parent it was told by.
    const auto below = [this](HTREEITEM item)
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    };
    const HTREEITEM rule = below(first);
    const HTREEITEM finding = below(rule);
    ASSERT_NE(finding, nullptr);
    const struct
    {
        HTREEITEM item;
        ResultNodeKind kind;
        HTREEITEM parent;
    } levels[] = {{first, ResultNodeKind::Group, nullptr},
                  {rule, ResultNodeKind::Rule, first},
                  {finding, ResultNodeKind::Finding, rule},
                  {nullptr, ResultNodeKind::None, nullptr}};
    for (const auto& level : levels)
    {
        // Starts as a handle that no row expects, so a row passes only if the call wrote the
        // parent, including the null for a group and for no item.
        HTREEITEM parent = finding;
        EXPECT_EQ(ResultNodeKindOf(m_tree, level.item, &parent), level.kind);
        EXPECT_EQ(parent, level.parent);
    }
}

// Findings are numbered as the formatter puts the number into the pattern, whatever the
// pattern holds around or instead of a plain "%d".
TEST_F(ResultTreeTest, FindingsAreNumberedAsTheirPatternFormatsTheNumber)
{
    // Escapes, widths and missing numbers must come out as the formatter gives them: for 1, "%d%%"
    // is 1%, "%3d." is two blanks and 1., "%%d %d" is %d 1, and the last two patterns give the
    // same text for each finding.
    const wchar_t* const patterns[] = {L"Instance [%d]", L"%d",     L"#%d of them", L"%d%%",
                                       L"%3d.",          L"%%d %d", L"No number",   L""};
    for (const wchar_t* pattern : patterns)
    {
        SCOPED_TRACE(std::string(pattern, pattern + std::wcslen(pattern)));
        // All rounds share one tree window; without emptying it the roots of the round before
        // would still be counted.
        SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        ResultTreeTexts texts = m_texts;
        texts.finding = pattern;
        const QELResultSetList sets = {Set(L"Deep Pockets", QEL_SEVERITY_MEDIUM, 12, 20)};
        const ResultTreeGroups groups = BuildResultTree(m_tree, sets, texts);
        const std::vector<Node> roots = Children(nullptr);
        ASSERT_EQ(roots.size(), 2u);
        ASSERT_EQ(roots[0].children.size(), 1u);
        std::vector<std::wstring> expected;
        for (int i = 1; i <= 12; ++i)
        {
            CString text;
            text.Format(pattern, i);
            expected.emplace_back(text.GetString());
        }
        EXPECT_EQ(Texts(roots[0].children[0].children), expected);
    }
}

TEST_F(ResultTreeTest, RulesComeByTheirSeverityKeepingTheRunsOrderAmongEquals)
{
    // Higher severity comes first. In the first row B is high and leads, while A and C are both
    // medium and stay in the order of the run. The equal row is given as C, A, B, so ordering by
    // name would show.
    const struct
    {
        const char* row;
        std::vector<std::pair<const wchar_t*, QELRuleSeverity_e>> rules;
        std::vector<std::wstring> order;
    } rows[] = {
        {"low first",
         {{L"A", QEL_SEVERITY_MEDIUM}, {L"B", QEL_SEVERITY_HIGH}, {L"C", QEL_SEVERITY_MEDIUM}},
         {L"B [Failed 1/1]", L"A [Failed 1/1]", L"C [Failed 1/1]"}},
        {"all equal",
         {{L"C", QEL_SEVERITY_LOW}, {L"A", QEL_SEVERITY_LOW}, {L"B", QEL_SEVERITY_LOW}},
         {L"C [Failed 1/1]", L"A [Failed 1/1]", L"B [Failed 1/1]"}},
        {"three levels",
         {{L"A", QEL_SEVERITY_LOW}, {L"B", QEL_SEVERITY_MEDIUM}, {L"C", QEL_SEVERITY_HIGH}},
         {L"C [Failed 1/1]", L"B [Failed 1/1]", L"A [Failed 1/1]"}},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        QELResultSetList sets;
        // One finding in one examined item makes each rule fail, so the failed group holds them
        // all and the passed group stays empty.
        for (const auto& [name, severity] : r.rules)
            sets.push_back(Set(name, severity, 1, 1));
        const ResultTreeGroups groups = BuildResultTree(m_tree, sets, m_texts);
        const std::vector<Node> roots = Children(nullptr);
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(Texts(roots[0].children), r.order);
        EXPECT_TRUE(roots[1].children.empty());
    }
}

TEST_F(ResultTreeTest, WithoutATreeWindowNothingIsMade)
{
    // The groups still come back as an array of two, but both entries are null, so a caller has to
    // test them before use.
    const ResultTreeGroups groups =
        BuildResultTree(nullptr, {Set(L"A", QEL_SEVERITY_LOW, 1, 1)}, m_texts);
    EXPECT_EQ(groups[0], nullptr);
    EXPECT_EQ(groups[1], nullptr);
}

TEST_F(ResultTreeTest, StatusTextFollowsTheFamiliesOfTheRulesThatRan)
{
    // A turning rule decides the text alone or beside milling: both rows expect 61600, where
    // milling alone has 61599. A run with no known family, or with no sets, yields 0.
    const struct
    {
        const char* row;
        std::vector<int> ruleIds;
        UINT text;
    } rows[] = {
        {"milling", {1001, 2004}, 61599},
        {"milling and turning", {1006, 3001}, 61600},
        {"turning alone", {3002, 3004}, 61600},
        {"sheet metal", {5001, 5007}, 61601},
        {"moulding", {6001, 6002}, 7162},
        {"none of them", {4001}, 0},
        {"empty", {}, 0},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        QELResultSetList sets;
        // The rules have no findings, so a family counts because its rule ran and not because it
        // failed.
        for (const int id : r.ruleIds)
            sets.push_back(Set(L"rule", QEL_SEVERITY_LOW, 0, 1, static_cast<QELRuleType_e>(id)));
        EXPECT_EQ(ResultStatusTextId(sets), r.text);
    }
}
} // namespace
