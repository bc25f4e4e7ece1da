/*
 * Clicks real button controls in a popup parent and checks which are checked afterwards and what
 * the parent saw. The parent's WM_COMMAND handler asks the clicked button for its state while the
 * notification is still being handled, so the tests can tell whether the check was set before or
 * after the parent was told.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using qelvane::test::MessageLog;

class RadioButtonTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        m_parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200});
        auto button = [&](const wchar_t* text, DWORD style, int id, int y)
        {
            return CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | style, 10, y, 100,
                                   16, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   nullptr, nullptr);
        };
        // Creation order matters: WS_GROUP opens a group that runs until the next sibling with
        // that style. The first four buttons thus form one group, and the fifth starts another.
        m_milled = button(L"Milled", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10);
        m_turned = button(L"Turned", BS_AUTORADIOBUTTON, 2, 30);
        m_sheet = button(L"Sheet", BS_AUTORADIOBUTTON, 3, 50);
        // The one button without the automatic style: a click leaves checking to the parent, and
        // the handler here does not do it.
        m_manual = button(L"Manual", BS_RADIOBUTTON, 4, 70);
        m_other = button(L"Other", BS_AUTORADIOBUTTON | WS_GROUP, 5, 90);
        // Sets one checked button in each group, before the handler is installed.
        for (HWND b : {m_milled, m_other})
            SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
        m_log.answer(m_parent, WM_COMMAND,
                     [this](HWND, UINT, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
                     {
                         const auto clicked = reinterpret_cast<HWND>(lParam);
                         m_seenAtClick.emplace_back(LOWORD(wParam),
                                                    SendMessageW(clicked, BM_GETCHECK, 0, 0));
                         return 0;
                     });
    }

    LRESULT check(HWND button) const { return SendMessageW(button, BM_GETCHECK, 0, 0); }

    MessageLog m_log;
    HWND m_parent = nullptr, m_milled = nullptr, m_turned = nullptr, m_sheet = nullptr,
         m_manual = nullptr, m_other = nullptr;
    std::vector<std::pair<int, LRESULT>> m_seenAtClick;
};

TEST_F(RadioButtonTest, ClickingAnAutoRadioButtonChecksItAloneInItsGroupBeforeTellingTheParent)
{
    m_driver.click(m_sheet);

    EXPECT_EQ(check(m_sheet), BST_CHECKED);
    EXPECT_EQ(check(m_milled), BST_UNCHECKED);
    EXPECT_EQ(check(m_turned), BST_UNCHECKED);
    EXPECT_EQ(check(m_other), BST_CHECKED) << "another group is left alone";
    ASSERT_EQ(m_seenAtClick.size(), 1u);
    // The state was already checked inside WM_COMMAND, so the button changes before it notifies.
    EXPECT_EQ(m_seenAtClick[0], std::make_pair(3, LRESULT{BST_CHECKED}));
}

TEST_F(RadioButtonTest, APlainRadioButtonOnlyReportsTheClick)
{
    m_driver.click(m_manual);
    EXPECT_EQ(check(m_manual), BST_UNCHECKED);
    EXPECT_EQ(check(m_milled), BST_CHECKED);
    EXPECT_EQ(m_seenAtClick, (std::vector<std::pair<int, LRESULT>>{{4, BST_UNCHECKED}}));
}

TEST_F(RadioButtonTest, AClickThatEndsOutsideTheButtonDoesNothing)
{
    POINT inside{5, 5};
    ClientToScreen(m_turned, &inside);
    // Input carries a screen point and no window, hence the conversion above.
    user::headless::postInput(MSG{nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, inside});
    // The button is 100 wide, so 200 further right is outside it but still over the parent. The
    // button learns of the release through its mouse capture, which must be gone afterwards.
    user::headless::postInput(MSG{nullptr, WM_LBUTTONUP, 0, 0, 0, POINT{inside.x + 200, inside.y}});
    m_driver.pump();
    EXPECT_EQ(check(m_turned), BST_UNCHECKED);
    EXPECT_TRUE(m_seenAtClick.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}
} // namespace
