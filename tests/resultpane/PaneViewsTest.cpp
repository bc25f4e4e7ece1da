/*
 * Checks which of the pane dialog's controls are visible in its four views, which panel goes with
 * the checked process, and how control objects and spin buttons are set up. A test switches views
 * through ShowView and then compares the visible ids with an expected set, or the whole window
 * tree with a golden text. The expected sets are put together by unite from the shared id sets of
 * the panels. The owner object records the views it is told about, which shows whether a request
 * was applied or ignored.
 */
#include "PaneDialogTest.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace
{
using namespace qelvane::test;
using PaneViewsTest = PaneDialogTest;

constexpr int kPaneHeight = 600;

// Every control of the template that some view shows or hides.
constexpr int kSwitched[] = {201,  203,  222,  6002, 6009, 7007, 7016, 7065, 7066, 7067, 7068,
                             7097, 7151, 7069, 7099, 7131, 7133, 7127, 7150, 7070, 7135, 7072,
                             7073, 7085, 7087, 7092, 7098, 7110, 7111, 7112, 7120, 7122, 7125,
                             7152, 7156, 7154, 7158, 7153, 7157, 7155, 7159};

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    // A file that can't be opened yields an empty string, so a missing golden text shows up as a
    // failed comparison.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ViewTest : public PaneViewsTest
{
protected:
    // IsWindowVisible also needs every parent to be visible, so the result depends on the host
    // being shown. Ids outside kSwitched go unnoticed. 201, 203 and 6009 are in none of the
    // expected sets, so each comparison with a set also demands that they stay hidden.
    std::set<int> visibleSwitched() const
    {
        std::set<int> visible;
        for (const int id : kSwitched)
            if (IsWindowVisible(item(id)))
                visible.insert(id);
        return visible;
    }
};

const std::set<int> kMachiningPanel = {7070, 7135, 7072, 7073, 7085, 7087, 7092};
const std::set<int> kSheetMetalPanel = {7098, 7110, 7111, 7112, 7120, 7122, 7125};
const std::set<int> kMouldingPanel = {7152, 7156, 7154, 7158, 7153, 7157, 7155, 7159};
const std::set<int> kHoleSizeLine = {7133, 7127, 7131};
const std::set<int> kProcessChoice = {7066, 7067, 7068, 7097, 7151, 7069, 7099};

// An id that occurs in several sets appears once in the result, so overlapping groups are
// harmless.
std::set<int> unite(std::initializer_list<std::set<int>> sets)
{
    std::set<int> all;
    for (const auto& set : sets)
        all.insert(set.begin(), set.end());
    return all;
}

TEST_F(ViewTest, CreationShowsTheHeaderButtonsAndLinksWithTheMilledProcessChosen)
{
    EXPECT_EQ(visibleSwitched(), (std::set<int>{7016, 7150}));
    // These ids are not in kSwitched, so visibleSwitched can't report them and they are checked
    // one by one.
    for (const int id : {204, 206, 207, 218, 7061, 7062})
        EXPECT_TRUE(IsWindowVisible(item(id))) << id;
    EXPECT_FALSE(IsWindowEnabled(item(204)));
    // A pane inside the host's window does not take the focus when it is made.
    EXPECT_FALSE(IsChild(m_dialog->GetSafeHwnd(), GetFocus()));
    EXPECT_EQ(IsDlgButtonChecked(m_dialog->GetSafeHwnd(), 7067), BST_CHECKED);
    EXPECT_TRUE(m_dialog->IsInitialised());
    EXPECT_EQ(m_dialog->GetView(), PaneViewStart);
    // Creating the dialog puts it in the start view without telling the owner; only later ShowView
    // calls are recorded.
    EXPECT_TRUE(m_owner.m_views.empty());
}

// The dialog binds 66 controls to objects of their kind; the machining captions and
// the template-only controls are reached by id, through the plain window objects of
// the layout engine.
TEST_F(ViewTest, TheDialogBindsItsControlsToObjects)
{
    const int bound[] = {6002, 201,  6009, 204,  222,  7007, 7062, 218,  7150, 206,  207,
                         7061, 7016, 7065, 203,  7067, 7068, 7097, 7151, 7073, 7088, 7089,
                         7090, 7091, 7092, 7095, 7072, 7075, 7078, 7081, 7094, 7084, 7087,
                         7099, 7106, 7109, 7112, 7115, 7118, 7125, 7158, 7159, 7098, 7100,
                         7101, 7102, 7119, 7120, 7111, 7108, 7105, 7114, 7117, 7122, 7110,
                         7107, 7104, 7113, 7116, 7103, 7152, 7153, 7154, 7155, 7156, 7157};
    static_assert(std::size(bound) == 66);
    const int unbound[] = {7070, 7071, 7076, 7079, 7082, 7085, 7096,
                           7135, 6011, 7066, 7069, 7127, 7131, 7133};
    const auto isPlain = [this](int id)
    {
        // FromHandlePermanent finds only objects attached for good. FromHandle would make a
        // temporary CWnd for an unbound control and hide the difference.
        const CWnd* object = CWnd::FromHandlePermanent(item(id));
        // The runtime class must be CWnd itself; an object of a derived class doesn't count as
        // plain.
        return object && object->GetRuntimeClass() == RUNTIME_CLASS(CWnd);
    };
    for (const int id : bound)
    {
        // isPlain is also false when there is no object at all, so the next check alone would pass
        // for a control that was never bound.
        EXPECT_NE(CWnd::FromHandlePermanent(item(id)), nullptr) << id;
        EXPECT_FALSE(isPlain(id)) << id;
    }
    for (const int id : unbound)
        EXPECT_TRUE(isPlain(id)) << id;
}

// Each view shows exactly its controls, whatever view came before it.
TEST_F(ViewTest, EachViewShowsExactlyItsControls)
{
    const std::set<int> start = {7016, 7150};
    // The machining panel is expected because 7067 is the process checked at creation and nothing
    // here changes it.
    const std::set<int> settings = unite({{7016}, kProcessChoice, kMachiningPanel, kHoleSizeLine});
    const std::set<int> results = {7016, 7065, 6002};
    const std::set<int> outdated = {7016, 7007, 222, 6002};
    // Each view is reached from at least two different views, so controls left over from one of
    // them would show. The last step applies view 1 on top of itself.
    const std::pair<int, const std::set<int>*> steps[] = {
        {1, &settings}, {2, &results}, {3, &outdated}, {0, &start},    {3, &outdated},
        {1, &settings}, {0, &start},   {2, &results},  {1, &settings}, {1, &settings}};
    std::vector<int> applied;
    for (const auto& [view, shown] : steps)
    {
        m_dialog->ShowView(view);
        applied.push_back(view);
        EXPECT_EQ(visibleSwitched(), *shown) << "view " << view << " after " << applied.size();
        EXPECT_EQ(m_dialog->GetView(), view);
    }
    // The owner hears of every call, including the repeated view 1 at the end, so ten entries are
    // expected.
    EXPECT_EQ(m_owner.m_views, applied);
}

TEST_F(ViewTest, TheSettingsViewShowsThePanelOfTheCheckedProcess)
{
    // With nothing checked the machining panel is the fallback, and with both 7097 and 7151
    // checked the sheet metal panel wins. The moulding panel is the one that comes without the
    // hole size line.
    const struct
    {
        std::vector<int> checked;
        std::set<int> panel;
    } cases[] = {
        {{7067}, unite({kMachiningPanel, kHoleSizeLine})},
        {{7068}, unite({kMachiningPanel, kHoleSizeLine})},
        {{}, unite({kMachiningPanel, kHoleSizeLine})},
        {{7097}, unite({kSheetMetalPanel, kHoleSizeLine})},
        {{7151}, kMouldingPanel},
        {{7097, 7151}, unite({kSheetMetalPanel, kHoleSizeLine})},
    };
    m_dialog->ShowView(PaneViewSettings);
    for (const auto& testCase : cases)
    {
        // CheckDlgButton changes one button and leaves its group alone, so all four are cleared
        // first. This also makes the states with no radio or two radios checked possible.
        for (const int id : {7067, 7068, 7097, 7151})
            CheckDlgButton(m_dialog->GetSafeHwnd(), id, BST_UNCHECKED);
        for (const int id : testCase.checked)
            CheckDlgButton(m_dialog->GetSafeHwnd(), id, BST_CHECKED);
        // Applying the view again re-applies the choice for the radio checked now.
        m_dialog->ShowView(PaneViewSettings);
        EXPECT_EQ(visibleSwitched(), unite({{7016}, kProcessChoice, testCase.panel}))
            << testing::PrintToString(testCase.checked);
    }
}

TEST_F(ViewTest, SpinButtonsStepTheirRowsEditWithinTheirRange)
{
    const struct
    {
        int spin;
        int edit;
        int upper;
    } rows[] = {{7073, 7072, 100},   {7088, 7075, 100},   {7089, 7078, 32767}, {7090, 7081, 100},
                {7091, 7084, 32767}, {7092, 7087, 32767}, {7095, 7094, 100},   {7112, 7111, 100},
                {7109, 7108, 100},   {7106, 7105, 100},   {7115, 7114, 100},   {7118, 7117, 100},
                {7125, 7122, 100},   {7158, 7154, 100},   {7159, 7155, 100}};
    for (const auto& row : rows)
    {
        const HWND spin = item(row.spin);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), item(row.edit))
            << row.spin;
        EXPECT_EQ(SendMessageW(spin, UDM_GETBASE, 0, 0), 10) << row.spin;
        // The message writes through these pointers. Starting from 0 makes the check for 1 fail if
        // nothing is written.
        int lower = 0;
        int upper = 0;
        SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                     reinterpret_cast<LPARAM>(&upper));
        EXPECT_EQ(lower, 1) << row.spin;
        EXPECT_EQ(upper, row.upper) << row.spin;
    }
}

// The pane as the host sizes it, in each view, as readable text.
TEST_F(ViewTest, EachViewMatchesItsGoldenWindowTree)
{
    // The size is fixed before any dump, since the trees are compared as whole texts.
    resize(kInitialWidth, kPaneHeight);
    // The start view comes last, so its tree is taken after the other three have switched controls
    // on and off.
    for (const int view : {1, 2, 3, 0})
    {
        m_dialog->ShowView(view);
        m_driver.pump();
        const std::string path =
            std::string(PANE_GOLDEN_DIR) + "/view" + std::to_string(view) + ".txt";
        EXPECT_EQ(uidriver::dumpWindowTreeUtf8(m_dialog->GetSafeHwnd()), readFile(path)) << path;
    }
}

TEST_F(PaneViewsTest, ViewsOutsideTheFourChangeNothing)
{
    // Starting from the results view tells an ignored request apart from a fall back to the start
    // view.
    m_dialog->ShowView(PaneViewResults);
    const std::string before = uidriver::dumpWindowTreeUtf8(m_dialog->GetSafeHwnd());
    for (const int view : {-1, 4})
    {
        m_dialog->ShowView(view);
        EXPECT_EQ(m_dialog->GetView(), PaneViewResults);
    }
    EXPECT_EQ(uidriver::dumpWindowTreeUtf8(m_dialog->GetSafeHwnd()), before);
    EXPECT_EQ(m_owner.m_views, std::vector<int>{PaneViewResults});
}

// A language module without the pane's template: no window, and views are not applied.
TEST_F(PaneViewsTest, WithoutItsTemplateTheDialogIsNotCreated)
{
    RecordingOwner owner;
    CQELResultDialog dialog(&owner);
    // MFC looks up the dialog template through this handle, so clearing it makes the creation
    // below fail.
    AfxSetResourceHandle(nullptr);
    EXPECT_FALSE(dialog.Create(CQELResultDialog::kTemplateId, CWnd::FromHandle(m_host)));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    dialog.ShowView(PaneViewSettings);
    EXPECT_EQ(dialog.GetView(), PaneViewStart);
    EXPECT_TRUE(owner.m_views.empty());
    // These calls have no result to compare; they must simply return when the dialog has no
    // window.
    dialog.InitSpinButtons(TRUE);
    dialog.RedrawPanelFrames();
    dialog.PlaceBelowPanel();
}
} // namespace
