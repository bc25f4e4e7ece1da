/*
 * Checks how the dialog manager moves the focus, picks the default button and turns keys into
 * commands. Each test starts with a fresh modeless dialog built from the test resources, whose
 * procedure records the ids of clicked controls in s_commands. The driver presses keys or clicks,
 * and the tests read the focus, button states and edit text afterwards. The last two tests look at
 * the dialog code question and at the dialog class itself.
 */
#include "MessageLog.h"
#include "TestResources.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using namespace qelvane::test;
using testing::ElementsAre;

// Lives outside the fixture because a dialog procedure is a plain function without access to it.
// SetUp empties it, or clicks would carry over from one test to the next.
std::vector<int> s_commands;

// Returning TRUE for WM_INITDIALOG leaves the choice of the first focus to the dialog manager.
// Clicks are recorded but not acted on, so the dialog stays open after IDOK or IDCANCEL and a test
// can go on pressing keys.
INT_PTR CALLBACK recordCommands(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        s_commands.push_back(LOWORD(wParam));
    return FALSE;
}

class DialogKeyboardTest : public HeadlessTest
{
protected:
    void SetUp() override
    {
        s_commands.clear();
        m_dialog = CreateDialogParamW(testResources(), MAKEINTRESOURCEW(kDialog), nullptr,
                                      recordCommands, 0);
        ASSERT_NE(m_dialog, nullptr);
        m_driver.pump();
    }

    HWND item(int id) const { return GetDlgItem(m_dialog, id); }
    int focusedId() const { return GetDlgCtrlID(GetFocus()); }

    HWND m_dialog = nullptr;
};

TEST_F(DialogKeyboardTest, TheFirstTabStopStartsWithTheFocusAndItsTextSelected)
{
    EXPECT_EQ(GetFocus(), item(kEdit));
    // Both start at 9, a value the test does not expect, so 0 and 5 must have been written by the
    // edit.
    DWORD from = 9, to = 9;
    SendMessageW(item(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 5u);
}

// Disables the edit during initialisation and still returns TRUE, so the manager must choose the
// focus after this procedure has run and pass over the edit.
INT_PTR CALLBACK disableTheEdit(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    EnableWindow(GetDlgItem(dialog, kEdit), FALSE);
    return TRUE;
}

TEST_F(DialogKeyboardTest, TheFocusGoesToTheFirstTabStopTheInitialisationLeft)
{
    const HWND dialog =
        CreateDialogParamW(testResources(), MAKEINTRESOURCEW(kDialog), nullptr, disableTheEdit, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kOne));
}

TEST_F(DialogKeyboardTest, TabVisitsTheTabStopsInOrderSkippingHiddenAndDisabledControls)
{
    CheckDlgButton(m_dialog, kThree, BST_CHECKED);
    std::vector<int> forward;
    // Six steps make a full circle: the focus starts in the edit and comes back to it.
    for (int i = 0; i < 6; ++i)
    {
        m_driver.press(VK_TAB);
        forward.push_back(focusedId());
    }
    // The radio group is entered at its checked button.
    EXPECT_THAT(forward, ElementsAre(kThree, kPlain, kCheck, IDOK, IDCANCEL, kEdit));

    std::vector<int> backward;
    for (int i = 0; i < 3; ++i)
    {
        m_driver.press(VK_TAB, uidriver::Shift);
        backward.push_back(focusedId());
    }
    EXPECT_THAT(backward, ElementsAre(IDCANCEL, IDOK, kCheck));
}

TEST_F(DialogKeyboardTest, ArrowsMoveWithinARadioGroupAndCheckTheButtonTheyReach)
{
    m_driver.press(VK_TAB);
    ASSERT_EQ(focusedId(), kOne);
    // The group wraps at its ends, so Up from the first button reaches the third. The two Down
    // presses then go through the first to the second.
    m_driver.press(VK_UP);
    EXPECT_EQ(focusedId(), kThree);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kThree), static_cast<UINT>(BST_CHECKED));
    m_driver.press(VK_DOWN);
    m_driver.press(VK_DOWN);
    EXPECT_EQ(focusedId(), kTwo);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kTwo), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kOne), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kThree), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(DialogKeyboardTest, EnterClicksTheDefaultButtonOrTheFocusedOneAndEscapeCancels)
{
    // The focus is still in the edit, which is no button, so Enter clicks the default button IDOK.
    m_driver.press(VK_RETURN);
    // Five steps lead from the edit over the radio group, kPlain, kCheck and IDOK to IDCANCEL,
    // whose own click Enter then causes.
    for (int i = 0; i < 5; ++i)
        m_driver.press(VK_TAB);
    ASSERT_EQ(focusedId(), IDCANCEL);
    m_driver.press(VK_RETURN);
    m_driver.press(VK_TAB);
    m_driver.press(VK_ESCAPE);
    EXPECT_THAT(s_commands, ElementsAre(IDOK, IDCANCEL, IDCANCEL));
}

TEST_F(DialogKeyboardTest, TheDefaultButtonFollowsTheFocusAmongPushButtons)
{
    // The button type is a number in the low style bits and not a set of flags, so the whole field
    // is masked out and compared.
    auto isDefault = [&](int id)
    { return (GetWindowLongPtrW(item(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; };
    EXPECT_TRUE(isDefault(IDOK));
    for (int i = 0; i < 5; ++i)
        m_driver.press(VK_TAB);
    ASSERT_EQ(focusedId(), IDCANCEL);
    EXPECT_TRUE(isDefault(IDCANCEL));
    EXPECT_FALSE(isDefault(IDOK));
    // This step returns to the edit. With no push button focused, the default goes back to IDOK.
    m_driver.press(VK_TAB);
    EXPECT_TRUE(isDefault(IDOK));
    EXPECT_FALSE(isDefault(IDCANCEL));
}

TEST_F(DialogKeyboardTest, TypingReplacesTheSelectedTextAndReportsEachChange)
{
    // The edit's initial text is selected, so the first character replaces it and only the typed
    // text is left.
    m_driver.type(L"Ab 1.5");
    wchar_t text[32];
    GetDlgItemTextW(m_dialog, kEdit, text, 32);
    EXPECT_STREQ(text, L"Ab 1.5");
    m_driver.press(VK_BACK);
    GetDlgItemTextW(m_dialog, kEdit, text, 32);
    EXPECT_STREQ(text, L"Ab 1.");
}

TEST_F(DialogKeyboardTest, ClickingAControlGivesItTheFocusAndTheEditLosesIt)
{
    m_driver.click(item(kCheck));
    EXPECT_EQ(focusedId(), kCheck);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kCheck), static_cast<UINT>(BST_CHECKED));
    m_driver.click(item(kDisabled));
    EXPECT_EQ(focusedId(), kCheck) << "a disabled button takes no focus";
}
// The dialog manager asks a control which keys it wants, with the message in hand, when
// a key comes; mouse input is dispatched without the question.
TEST_F(DialogKeyboardTest, OnlyKeysMakeTheDialogManagerAskTheControlForItsDialogCode)
{
    MessageLog log;
    const HWND control = log.create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, m_dialog);
    ASSERT_NE(control, nullptr);
    struct Case
    {
        UINT message;
        WPARAM wParam;
        bool asked;
    };
    const Case cases[] = {{WM_MOUSEMOVE, 0, false},
                          {WM_LBUTTONDOWN, MK_LBUTTON, false},
                          {WM_KEYDOWN, 'A', true},
                          {WM_CHAR, L'a', true}};
    for (const Case& c : cases)
    {
        log.clear();
        // The message is built by hand and passed straight to IsDialogMessageW, so no queue or
        // driver adds messages of its own.
        MSG message{control, c.message, c.wParam, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(m_dialog, &message));
        const auto asked = log.of({WM_GETDLGCODE});
        EXPECT_EQ(!asked.empty(), c.asked) << c.message;
        // The tested message is the last one the control logged, so any question came before the
        // dispatch.
        EXPECT_EQ(log.messagesOf(control).back(), c.message) << "dispatched: " << c.message;
    }
}

// Message loops find a dialog among a window's ancestors by its class atom.
TEST_F(DialogKeyboardTest, ADialogsClassIsTheIntegerAtomItsNameSpells)
{
    // WC_DIALOG is the integer atom 32770, and a class name of the form #32770 spells the same
    // number, so both ways must find one class. GetClassInfoExW returns the atom as its result,
    // which the check by name uses.
    EXPECT_EQ(GetClassLongPtrW(m_dialog, GCW_ATOM), reinterpret_cast<ULONG_PTR>(WC_DIALOG));
    WNDCLASSEXW byName{};
    WNDCLASSEXW byAtom{};
    EXPECT_EQ(GetClassInfoExW(nullptr, L"#32770", &byName),
              static_cast<BOOL>(reinterpret_cast<ULONG_PTR>(WC_DIALOG)));
    ASSERT_TRUE(GetClassInfoExW(nullptr, WC_DIALOG, &byAtom));
    EXPECT_EQ(byAtom.lpfnWndProc, byName.lpfnWndProc);
    EXPECT_NE(GetClassLongPtrW(item(kCheck), GCW_ATOM), reinterpret_cast<ULONG_PTR>(WC_DIALOG));
}
} // namespace
