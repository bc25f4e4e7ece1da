/*
 * Drives a drop-down list combo box with messages, clicks and keys, and checks which entry it
 * shows and when its parent hears of a change. The fixture puts the combo in a logging parent
 * whose WM_COMMAND answer copies the shown text into a shared list at each CBN_SELCHANGE. The
 * tests compare that list with the selection index and the window text, which tells a choice made
 * by the program from one made with the keyboard.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

#include <string>

namespace
{
using qelvane::test::MessageLog;

// A drop-down list of units beside an edit that can take the focus.
class ComboBoxTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        m_parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200});
        m_combo =
            CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10,
                            100, 60, m_parent, reinterpret_cast<HMENU>(7134), nullptr, nullptr);
        // The text is read inside the notification, so an entry in m_changes shows what the combo
        // already displayed when it told its parent.
        m_log.answer(m_parent, WM_COMMAND,
                     [this](HWND, UINT, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
                     {
                         if (HIWORD(wParam) == CBN_SELCHANGE)
                             m_changes.push_back(Text());
                         return 0;
                     });
        // Without CBS_SORT the entries keep this order, so mm, in and ft get the indexes 0, 1 and
        // 2 that the tests rely on.
        for (const wchar_t* unit : {L"mm", L"in", L"ft"})
            SendMessageW(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit));
    }

    std::wstring Text() const
    {
        wchar_t text[32] = {};
        GetWindowTextW(m_combo, text, 32);
        return text;
    }
    LRESULT Selection() const { return SendMessageW(m_combo, CB_GETCURSEL, 0, 0); }

    MessageLog m_log;
    HWND m_parent = nullptr;
    HWND m_combo = nullptr;
    std::vector<std::wstring> m_changes;
};

TEST_F(ComboBoxTest, TheSelectedEntryIsTheTextAndAProgramsChoiceTellsNobody)
{
    EXPECT_EQ(SendMessageW(m_combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Selection(), CB_ERR);
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(SendMessageW(m_combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(Text(), L"in");
    wchar_t entry[8] = {};
    EXPECT_EQ(SendMessageW(m_combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(entry)), 2);
    EXPECT_EQ(std::wstring(entry), L"ft");
    // A start of -1 searches from the first entry, and the match ignores case, so FT finds ft at
    // index 2.
    EXPECT_EQ(SendMessageW(m_combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(L"FT")),
              2);
    EXPECT_EQ(SendMessageW(m_combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"yd")), CB_ERR);
    EXPECT_EQ(Text(), L"in") << "only entries show";
    // Index 3 is one past the last entry; the call fails and also clears the selection that stood
    // at 1.
    EXPECT_EQ(SendMessageW(m_combo, CB_SETCURSEL, 3, 0), CB_ERR);
    EXPECT_EQ(Selection(), CB_ERR);
    EXPECT_EQ(Text(), L"");
    EXPECT_TRUE(m_changes.empty());
}

TEST_F(ComboBoxTest, ArrowKeysChooseAnEntryAndTellTheParentAfterTheTextChanged)
{
    m_driver.click(m_combo);
    ASSERT_EQ(GetFocus(), m_combo);
    m_driver.press(VK_DOWN);
    m_driver.press(VK_DOWN);
    m_driver.press(VK_END);
    m_driver.press(VK_DOWN);
    m_driver.press(VK_UP);
    m_driver.press(VK_HOME);
    // Six keys give five changes, because the Down after End is already on the last entry and
    // changes nothing.
    EXPECT_THAT(m_changes, testing::ElementsAre(L"mm", L"in", L"ft", L"in", L"mm"));
    EXPECT_EQ(Selection(), 0);
}

TEST_F(ComboBoxTest, RemovingEntriesKeepsTheSelectionOnItsEntry)
{
    SendMessageW(m_combo, CB_SETCURSEL, 2, 0);
    SendMessageW(m_combo, CB_DELETESTRING, 0, 0);
    // With mm gone, ft slides from index 2 to 1 and the selection number follows it.
    EXPECT_EQ(Selection(), 1);
    EXPECT_EQ(Text(), L"ft");
    SendMessageW(m_combo, CB_DELETESTRING, 1, 0);
    EXPECT_EQ(Selection(), CB_ERR);
    EXPECT_EQ(Text(), L"");
    SendMessageW(m_combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(m_combo, CB_GETCOUNT, 0, 0), 0);
}
} // namespace
