// Findings chosen in the pane's result tree, as a person clicks them: their faces, edges
// and annotations selected in the host, their message in the description box, the rest of
// the part transparent, zoom from the context menu, and everything put back afterwards.
#include <CQELResultCtrlDriver.h>
#include <QELEngine.h>
#include <QELResult.h>
#include <QELResultClient.h>
#include <QELResultSet.h>
#include <ResultTreeBuilder.h>

#include <AddinPaneTest.h>
#include <BodyFaces.h>
#include <CQelRule.h>
#include <VoDisplay.h>
#include <atlcom.h>
#include <commctrl.h>
#include <objbase.h>
#include <oleidl.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>
#include <vortell/HostDiagnostics.h>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Values = std::array<double, 9>;

// The tests click findings in the pane's real tree control and read the effect back from the
// simulated host: its selection, the appearance of the faces, its notes, its call log and the
// drawn pixels. This class stands in for a rule's finding, with a fixed message and a red marker
// that can be recognised in the view. The fixture opens a block with an added annotation, gives
// face 2 an appearance of its own, and fills the tree with findings over known faces, an edge and
// the annotation. It clears the call log last, so a test sees only the calls its own clicks cause.
class Finding : public QELResult
{
public:
    Finding(std::vector<QELEntityId> entities, const wchar_t* message)
        : QELResult(entities), m_message(message)
    {
    }
    const wchar_t* getMessage() const override { return m_message; }
    // A marker over the left half of the view, as a moulding finding draws its own.
    bool Display() const override
    {
        // With both matrices set to identity the coordinates run from -1 to 1 across the view, so
        // the rectangle from x -1 to 0 covers the left half at full height, wherever the camera
        // stands.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0F, 0.0F, 0.0F);
        glRectf(-1.0F, -1.0F, 0.0F, 1.0F);
        return true;
    }

private:
    // Kept as a pointer and not copied, so the text must outlive the finding; the tests pass
    // literals.
    const wchar_t* m_message;
};

class HighlightTest : public qelvane::test::AddinPaneTest<QELEngine>
{
protected:
    HighlightTest() : AddinPaneTest("highlight") {}

    void SetUp() override
    {
        // A fatal assertion in the base only returns from the base's own SetUp. The wrapper stops
        // this one too, before it uses a part or engine that was not set up.
        ASSERT_NO_FATAL_FAILURE(AddinPaneTest::SetUp());
        // The block with a surface-finish annotation.
        nlohmann::json block =
            nlohmann::json::parse(std::ifstream(std::filesystem::path(QELVANE_BLOCK_PART)));
        // Added to the parsed copy, which is then written to the test's own folder; the shared
        // example file stays as it is.
        block["annotations"] =
            nlohmann::json::parse(R"([{"id": "finish", "kind": "surfaceFinish"}])");
        OpenPart(m_parts.write("block.json", block.dump()));
        m_control = vortell::GetDocumentControl(m_part);
        Connect();
        OpenPane();
        m_engine->SetResultPaneMode(2);

        CComQIPtr<IVoPartDoc> part(m_part);
        CComPtr<IBody> body;
        ASSERT_EQ(part->GetBody(0, &body), S_OK);
        m_faces = qelvane::test::BodyFaces(body);
        // The findings use faces 0 to 3 by index.
        ASSERT_GE(m_faces.size(), 4u);
        ASSERT_EQ(body->GetEdge(0, &m_edge), S_OK);
        CComPtr<IVoMarkup> markup;
        ASSERT_EQ(m_part->GetMarkup(&markup), S_OK);
        IAnnotation* annotation = nullptr;
        ASSERT_EQ(markup->GetAnnotations(1, &annotation), S_OK);
        // GetAnnotations returns a pointer that already carries a reference. Attach takes that one
        // over; assigning the pointer would add a second that nobody releases.
        m_annotation.Attach(annotation);
        // One face has its own appearance before anything is shown.
        ASSERT_EQ(appearanceOf(2)->SetAppearance(kOwn.data()), S_OK);
        CComQIPtr<IVoDocumentDisplay>(m_part)->GetAppearance(m_partAppearance.data());
        writeTree();
        // Has to stay last: the calls made while preparing the part and the tree would otherwise
        // count in the tests.
        m_control->ClearCallLog();
    }

    void TearDown() override
    {
        // The engine goes first, while the findings and faces it was showing still exist. The
        // part's objects are then released before the base class takes down the rest.
        ReleaseEngine();
        m_sets.clear();
        m_faces.clear();
        m_edge.Release();
        m_annotation.Release();
        AddinPaneTest::TearDown();
    }

    QELResultClient* client() { return m_engine->ResultClient(); }
    std::vector<vortell::PopupNoteRecord> notes() const
    {
        return vortell::GetHostControl(m_host)->PopupNotes();
    }
    CComQIPtr<IVoFaceAppearance> appearanceOf(std::size_t face) { return m_faces[face].p; }

    // As the add-in writes a run: one rule with three findings, one passing rule.
    void writeTree()
    {
        auto& rule = m_rules.emplace_back(
            std::make_unique<CQelRule>(QEL_RULE_NONE, 0, QEL_RULE_STATUS_NONE,
                                       QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_MEDIUM));
        rule->m_name = L"Hole depth";
        auto failing = std::make_shared<QELResultSet>(rule.get());
        // Face 2 is left out here and used by the next finding. The order of the list is the order
        // in which the host must select the faces.
        m_three =
            new Finding({QELEntityId(m_faces[0]), QELEntityId(m_faces[1]), QELEntityId(m_faces[3])},
                        L"Three faces too deep");
        m_edgeAndFace =
            new Finding({QELEntityId(CComQIPtr<IEntity>(m_edge), QELEntityId::EntityEdge),
                         QELEntityId(m_faces[2])},
                        L"An edge and a face");
        // A message but no entities: the case where there is text to show and nothing to
        // highlight.
        m_empty = new Finding({}, L"Nothing to show");
        m_finish = new Finding({QELEntityId(m_annotation)}, L"Surface too rough");
        failing->add(m_three);
        failing->add(m_edgeAndFace);
        failing->add(m_empty);
        failing->add(m_finish);
        failing->SetNumRuns(4);
        // This may move the elements of m_rules, so the reference "rule" is not used from here on.
        // The rules themselves stay at their addresses behind the unique_ptr, and the pointers
        // held by the result sets remain good.
        auto& other = m_rules.emplace_back(
            std::make_unique<CQelRule>(QEL_RULE_NONE, 0, QEL_RULE_STATUS_NONE,
                                       QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_MEDIUM));
        other->m_name = L"Flat bottom";
        auto passing = std::make_shared<QELResultSet>(other.get());
        passing->SetNumRuns(1);
        m_sets = {failing, passing};
        ASSERT_TRUE(client()->ShowResults(m_sets));
        m_tree = reinterpret_cast<HWND>(static_cast<INT_PTR>(client()->Driver()->GetTreeHandle()));
        ASSERT_NE(m_tree, nullptr);
        // Emptied before it is built again, so that the tree holds only the items made below and
        // the first root item is the group of failed rules.
        SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        m_groups = BuildResultTree(m_tree, m_sets,
                                   {L"Failed rules [%d/%d]", L"Passed rules [%d/%d]",
                                    L"%s [Failed %d/%d]", L"%s [Passed %d/%d]", L"Instance [%d]"});
        m_ruleItem = child(root(), 0);
        // The findings must be visible to be clicked: a tree control gives no rectangle for an
        // item under a collapsed parent, and labelOf depends on it.
        SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_ruleItem));
        m_driver.pump();
    }

    HTREEITEM root() const
    {
        return reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    }
    // Counts from zero: index 2 takes the first child and then two steps to the next sibling.
    // Returns null when the parent has fewer children.
    HTREEITEM child(HTREEITEM parent, int index) const
    {
        auto item = reinterpret_cast<HTREEITEM>(
            SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
        for (; index > 0 && item != nullptr; --index)
            item = reinterpret_cast<HTREEITEM>(
                SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
        return item;
    }
    // The index follows the order in which writeTree adds the findings: 0 three faces, 1 edge and
    // face, 2 without entities, 3 the annotation.
    HTREEITEM findingItem(int index) const { return child(m_ruleItem, index); }

    POINT labelOf(HTREEITEM item) const
    {
        RECT rect{};
        // TRUE asks for the rectangle of the text alone. Two pixels inside its corner, the click
        // lands on the label and not on the button or the indent before it.
        TreeView_GetItemRect(m_tree, item, &rect, TRUE);
        return POINT{rect.left + 2, rect.top + 2};
    }

    void choose(HTREEITEM item) { m_driver.click(m_tree, labelOf(item)); }

    // The host's selection, one "face 12" a line in the order selected.
    std::vector<std::wstring> selection()
    {
        CComPtr<IVoSelectionServices> services;
        CComQIPtr<IVoDocumentServices>(m_part)->GetSelectionServices(&services);
        LONG count = 0;
        services->GetSelectionCount(&count);
        std::vector<std::wstring> selected;
        for (LONG i = 0; i < count; ++i)
        {
            // Declared inside the loop so that each round starts with an empty pointer; CComPtr
            // expects to be null when its address is taken for an out parameter.
            CComPtr<IEntity> entity;
            LONG mark = -1;
            services->GetSelection(i, &entity, &mark);
            LONG kind = 0;
            LONG id = 0;
            entity->GetEntityKind(&kind);
            entity->GetId(&id);
            selected.push_back(text(kind, id));
        }
        return selected;
    }

    // Words the entity as the host's call log does, so the tests can build lines such as "Select
    // face 12 append 0 mark 0" from it. A kind that is neither face nor edge is called an
    // annotation.
    static std::wstring text(LONG kind, LONG id)
    {
        return (kind == voEntityFace   ? L"face "
                : kind == voEntityEdge ? L"edge "
                                       : L"annotation ") +
               std::to_wstring(id);
    }
    std::wstring faceText(std::size_t face)
    {
        LONG id = 0;
        m_faces[face]->GetId(&id);
        return text(voEntityFace, id);
    }
    std::wstring edgeText()
    {
        LONG id = 0;
        m_edge->GetId(&id);
        return text(voEntityEdge, id);
    }

    std::wstring description()
    {
        const auto box =
            reinterpret_cast<HWND>(static_cast<INT_PTR>(client()->Driver()->GetResultBoxHandle()));
        wchar_t text[200] = {};
        GetWindowTextW(box, text, 200);
        return text;
    }

    // Each face's transparency, or -1 for a face that shows the part's appearance.
    std::vector<double> transparencies()
    {
        std::vector<double> values;
        for (std::size_t i = 0; i < m_faces.size(); ++i)
        {
            Values shown{};
            // A result other than S_OK means the face has no appearance of its own. The -1 keeps
            // that apart from a face that has one, whose transparency is the value at index 7.
            values.push_back(appearanceOf(i)->GetAppearance(shown.data()) == S_OK ? shown[7]
                                                                                  : -1.0);
        }
        return values;
    }
    std::vector<double> allFaces(double transparency) const
    {
        return std::vector<double>(m_faces.size(), transparency);
    }
    // Untouched: face 2 with its own 0.2, the others with the part's appearance.
    std::vector<double> untouched() const
    {
        std::vector<double> values(m_faces.size(), -1.0);
        // The same 0.2 as kOwn holds at index 7; the two must be changed together.
        values[2] = 0.2;
        return values;
    }

    // Counts whole lines that match exactly, since the log was last cleared.
    std::size_t count(const std::wstring& call)
    {
        const auto log = m_control->CallLog();
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), call));
    }

    // Its transparency of 0.2 differs from the 0.5 used for highlighting, so the tests can tell a
    // face that was put back from one still switched.
    static constexpr Values kOwn{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.2, 0.9};

    vortell::DocumentControl* m_control = nullptr;
    std::vector<CComPtr<IFace>> m_faces;
    CComPtr<IEdge> m_edge;
    CComPtr<IAnnotation> m_annotation;
    Values m_partAppearance{};
    // The result sets hold plain pointers to these rules. Declared before m_sets, the rules are
    // destroyed after them; a second writeTree adds to the list and leaves the earlier rules
    // alive.
    std::vector<std::unique_ptr<CQelRule>> m_rules;
    std::vector<std::shared_ptr<QELResultSet>> m_sets;
    ResultTreeGroups m_groups;
    HWND m_tree = nullptr;
    HTREEITEM m_ruleItem = nullptr;
    // Used to compare addresses with DisplayFinding. Each writeTree makes new findings and sets
    // these pointers anew.
    Finding* m_three = nullptr;
    Finding* m_edgeAndFace = nullptr;
    Finding* m_empty = nullptr;
    Finding* m_finish = nullptr;
};

TEST_F(HighlightTest, AChosenFindingIsSelectedDescribedAndShownAgainstATransparentPart)
{
    choose(findingItem(0));
    EXPECT_EQ(selection(), (std::vector<std::wstring>{faceText(0), faceText(1), faceText(3)}));
    EXPECT_EQ(description(), L"Three faces too deep");
    // Every face turns half transparent, the selected ones and face 2 with its own appearance
    // included.
    EXPECT_EQ(transparencies(), allFaces(0.5));
    EXPECT_EQ(QELEngine::DisplayFinding(), m_three);
    // The finding's note shows its message beside it.
    ASSERT_FALSE(notes().empty());
    EXPECT_EQ(notes().back().message, L"Three faces too deep");
    EXPECT_FALSE(notes().back().removed);
    // The first face replaces the selection, the others are added.
    EXPECT_EQ(count(L"Select " + faceText(0) + L" append 0 mark 0"), 1u);
    // Had one of these been sent with append 0, it would have thrown out the faces selected before
    // it.
    EXPECT_EQ(count(L"Select " + faceText(1) + L" append 1 mark 0"), 1u);
    EXPECT_EQ(count(L"Select " + faceText(3) + L" append 1 mark 0"), 1u);

    // Another finding replaces the selection; the faces' recorded appearance stays the first.
    choose(findingItem(1));
    EXPECT_EQ(selection(), (std::vector<std::wstring>{edgeText(), faceText(2)}));
    EXPECT_EQ(description(), L"An edge and a face");
    EXPECT_EQ(transparencies(), allFaces(0.5));
    EXPECT_EQ(QELEngine::DisplayFinding(), m_edgeAndFace);

    // The rule node takes it all back, the face with its own appearance included.
    const std::size_t shown = notes().size();
    choose(m_ruleItem);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(description(), L"");
    // The rule's own note replaces the finding's.
    ASSERT_EQ(notes().size(), shown + 1);
    EXPECT_TRUE(notes()[shown - 1].removed);
    // A second recording of the appearances would show here: with the first finding's 0.5 taken
    // for the original, face 2 would not return to 0.2 nor the others to -1.
    EXPECT_EQ(transparencies(), untouched());
    Values own{};
    ASSERT_EQ(appearanceOf(2)->GetAppearance(own.data()), S_OK);
    // All nine values are compared, since transparencies() looks at only one of them.
    EXPECT_EQ(own, kOwn);
    EXPECT_EQ(QELEngine::DisplayFinding(), nullptr);
}

TEST_F(HighlightTest, AFindingWithoutEntitiesIsDescribedButLeavesThePartAlone)
{
    choose(findingItem(2));
    EXPECT_EQ(description(), L"Nothing to show");
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(transparencies(), untouched());
    // Nor does it get a context menu.
    const std::size_t menus = m_driver.popupMenus().size();
    m_driver.rightClick(m_tree, labelOf(findingItem(2)));
    EXPECT_EQ(m_driver.popupMenus().size(), menus);
}

TEST_F(HighlightTest, ZoomFromTheContextMenuFitsTheViewToTheFindingAndKeepsTheDescription)
{
    choose(findingItem(1));
    m_control->ClearCallLog();
    // The answer is queued before the click, because the menu opens and waits for its choice while
    // the click is being handled.
    m_driver.answerNextPopupMenu(32807);
    m_driver.rightClick(m_tree, labelOf(findingItem(0)));
    m_driver.pump();
    ASSERT_FALSE(m_driver.popupMenus().empty());
    EXPECT_FALSE(m_driver.popupMenus().back().items.at(0).grayed);
    // The right click moves the highlighting to the finding under the pointer, while the
    // description still belongs to the one chosen by the left click.
    EXPECT_EQ(selection(), (std::vector<std::wstring>{faceText(0), faceText(1), faceText(3)}));
    LONG ids[3] = {};
    for (int i = 0; i < 3; ++i)
        m_faces[i == 2 ? 3 : static_cast<std::size_t>(i)]->GetId(&ids[i]);
    EXPECT_EQ(m_control->FittedEntities(), (std::vector<LONG>{ids[0], ids[1], ids[2]}));
    EXPECT_EQ(count(L"ZoomToSelection"), 2u);
    EXPECT_EQ(count(L"KeepViewsForSelection"), 0u);
    EXPECT_EQ(description(), L"An edge and a face");

    // A right click on the rule node offers no menu, whatever the finding's answers were.
    const std::size_t menus = m_driver.popupMenus().size();
    m_driver.rightClick(m_tree, labelOf(m_ruleItem));
    EXPECT_EQ(m_driver.popupMenus().size(), menus);
}

TEST_F(HighlightTest, WhileTheDocumentIsBusyOnlyTheMessageIsShown)
{
    m_control->SetBusy(true);
    choose(findingItem(0));
    EXPECT_EQ(description(), L"Three faces too deep");
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(transparencies(), untouched());
    EXPECT_EQ(QELEngine::DisplayFinding(), nullptr);
    // Nor is a context menu offered.
    const std::size_t menus = m_driver.popupMenus().size();
    m_driver.rightClick(m_tree, labelOf(findingItem(0)));
    EXPECT_EQ(m_driver.popupMenus().size(), menus);
    // Clears the state before TearDown closes things. The checks above are EXPECTs, so this line
    // is reached even when one of them fails.
    m_control->SetBusy(false);
}

TEST_F(HighlightTest, ClosingThePanePutsTheFacesBack)
{
    choose(findingItem(0));
    // Shows that the faces really were switched; without it the check after closing could pass on
    // a part that was never touched.
    ASSERT_EQ(transparencies(), allFaces(0.5));
    m_engine->CloseSession();
    EXPECT_EQ(transparencies(), untouched());
    EXPECT_EQ(QELEngine::DisplayFinding(), nullptr);
}
TEST_F(HighlightTest, AFindingIsStillShownAfterTheControlMadeItsWindowsAnew)
{
    choose(findingItem(0));
    // writeTree overwrites m_tree, so the old handle is kept for the comparisons below.
    const HWND oldTree = m_tree;
    IDispatch* control = client()->Driver()->m_lpDispatch;
    // Deactivating in place destroys the control's windows but not the control; the verb below
    // makes it create new ones.
    ASSERT_EQ(CComQIPtr<IOleInPlaceObject>(control)->InPlaceDeactivate(), S_OK);
    ASSERT_FALSE(IsWindow(oldTree));
    ASSERT_EQ(CComQIPtr<IOleObject>(control)->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0,
                                                     nullptr, nullptr),
              S_OK);
    m_driver.pump();
    // The new dialog starts in its first view.
    m_engine->SetResultPaneMode(2);
    // The new tree window is empty and m_tree still names the old one. This fetches the new handle
    // and builds new findings, so m_edgeAndFace below is the new object.
    writeTree();
    ASSERT_NE(m_tree, oldTree);

    choose(findingItem(1));
    EXPECT_EQ(selection(), (std::vector<std::wstring>{edgeText(), faceText(2)}));
    EXPECT_EQ(description(), L"An edge and a face");
    EXPECT_EQ(QELEngine::DisplayFinding(), m_edgeAndFace);
}

TEST_F(HighlightTest, ASurfaceFinishIsAddedToAClearedSelectionWithItsLeaderEmphasised)
{
    // A finding with faces comes first, so the part is already transparent when the annotation is
    // chosen and the log shows only what the annotation adds.
    choose(findingItem(0));
    m_control->ClearCallLog();
    choose(findingItem(3));
    LONG id = 0;
    CComQIPtr<IEntity>(m_annotation)->GetId(&id);
    const std::wstring annotation = text(voEntityAnnotation, id);
    EXPECT_EQ(selection(), std::vector<std::wstring>{annotation});
    EXPECT_EQ(description(), L"Surface too rough");
    const auto log = m_control->CallLog();
    // The full list in order. The selection is cleared first and the annotation is then added with
    // append 1, unlike the first face of a finding, which replaces the selection with append 0.
    const std::vector<std::wstring> expected{L"ClearSelection",
                                             L"KeepViewsForSelection",
                                             L"SetSelectionStyle 0 105",
                                             L"CreateSelectionData",
                                             L"SetEmphasis " + annotation + L" 1 0",
                                             L"UpdateGraphics",
                                             L"Select " + annotation + L" append 1 mark 0",
                                             L"Redraw"};
    // The part's faces were already switched by the first finding: nothing more is recorded
    // of them.
    std::vector<std::wstring> calls;
    for (const std::wstring& call : log)
        if (!call.starts_with(L"Get"))
            calls.push_back(call);
    EXPECT_EQ(calls, expected);
}
TEST_F(HighlightTest, TheChosenFindingDrawsIntoTheViewUntilItsHighlightingIsTakenBack)
{
    CComPtr<IVoModelView> view;
    ASSERT_EQ(m_part->GetFirstModelView(&view), S_OK);
    const auto leftIsRed = [&]
    {
        const std::vector<std::uint8_t> pixels = m_control->ViewPixels(view);
        // A pixel in the left half, in the middle row.
        const std::size_t at =
            (static_cast<std::size_t>(vortell::DocumentControl::kViewHeight / 2) *
                 vortell::DocumentControl::kViewWidth +
             10) *
            4;
        // The size is checked first, so an empty picture counts as not red instead of being read
        // past its end. 255, 0, 0 is the colour set in Finding::Display.
        return pixels.size() > at + 2 && pixels[at] == 255 && pixels[at + 1] == 0 &&
               pixels[at + 2] == 0;
    };
    choose(findingItem(0));
    ASSERT_EQ(m_part->Redraw(), S_OK);
    EXPECT_TRUE(leftIsRed());
    choose(m_ruleItem);
    // Drawn again before looking, since the pixels of the earlier drawing would still show the
    // marker.
    ASSERT_EQ(m_part->Redraw(), S_OK);
    EXPECT_FALSE(leftIsRed());
}
} // namespace
