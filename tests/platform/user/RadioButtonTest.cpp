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
        parent = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200});
        auto button = [&](const wchar_t* text, DWORD style, int id, int y)
        {
            return CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | style, 10, y, 100,
                                   16, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   nullptr, nullptr);
        };
        milled = button(L"Milled", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10);
        turned = button(L"Turned", BS_AUTORADIOBUTTON, 2, 30);
        sheet = button(L"Sheet", BS_AUTORADIOBUTTON, 3, 50);
        manual = button(L"Manual", BS_RADIOBUTTON, 4, 70);
        other = button(L"Other", BS_AUTORADIOBUTTON | WS_GROUP, 5, 90);
        for (HWND b : {milled, other})
            SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
        log.answer(parent, WM_COMMAND,
                   [this](HWND, UINT, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
                   {
                       const auto clicked = reinterpret_cast<HWND>(lParam);
                       seenAtClick.emplace_back(LOWORD(wParam),
                                                SendMessageW(clicked, BM_GETCHECK, 0, 0));
                       return 0;
                   });
    }

    LRESULT check(HWND button) const { return SendMessageW(button, BM_GETCHECK, 0, 0); }

    MessageLog log;
    HWND parent = nullptr, milled = nullptr, turned = nullptr, sheet = nullptr, manual = nullptr,
         other = nullptr;
    std::vector<std::pair<int, LRESULT>> seenAtClick;
};

TEST_F(RadioButtonTest, ClickingAnAutoRadioButtonChecksItAloneInItsGroupBeforeTellingTheParent)
{
    driver.click(sheet);

    EXPECT_EQ(check(sheet), BST_CHECKED);
    EXPECT_EQ(check(milled), BST_UNCHECKED);
    EXPECT_EQ(check(turned), BST_UNCHECKED);
    EXPECT_EQ(check(other), BST_CHECKED) << "another group is left alone";
    ASSERT_EQ(seenAtClick.size(), 1u);
    EXPECT_EQ(seenAtClick[0], std::make_pair(3, LRESULT{BST_CHECKED}));
}

TEST_F(RadioButtonTest, APlainRadioButtonOnlyReportsTheClick)
{
    driver.click(manual);
    EXPECT_EQ(check(manual), BST_UNCHECKED);
    EXPECT_EQ(check(milled), BST_CHECKED);
    EXPECT_EQ(seenAtClick, (std::vector<std::pair<int, LRESULT>>{{4, BST_UNCHECKED}}));
}

TEST_F(RadioButtonTest, AClickThatEndsOutsideTheButtonDoesNothing)
{
    POINT inside{5, 5};
    ClientToScreen(turned, &inside);
    user::headless::postInput(MSG{nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, inside});
    user::headless::postInput(MSG{nullptr, WM_LBUTTONUP, 0, 0, 0, POINT{inside.x + 200, inside.y}});
    driver.pump();
    EXPECT_EQ(check(turned), BST_UNCHECKED);
    EXPECT_TRUE(seenAtClick.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}
} // namespace
