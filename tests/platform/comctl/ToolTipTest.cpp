#include "MessageLog.h"

#include <HeadlessTest.h>
#include <commctrl.h>

namespace
{
using qelvane::test::MessageLog;

class ToolTipTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        parent = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200});
        field = log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 110, 30}, 7154);
        other = log.create(WS_CHILD | WS_VISIBLE, parent, {10, 50, 110, 70}, 7155);
        tip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent,
                              nullptr, nullptr, nullptr);
        for (HWND tool : {field, other})
        {
            TOOLINFOW info{};
            info.cbSize = sizeof(info);
            info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            info.hwnd = parent;
            info.uId = reinterpret_cast<UINT_PTR>(tool);
            info.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        }
        log.answer(parent, WM_NOTIFY,
                   [this](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
                   {
                       auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                       if (info->hdr.code != TTN_GETDISPINFOW)
                           return 0;
                       asked.push_back(GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)));
                       info->lpszText = const_cast<LPWSTR>(L"Minimum wall thickness");
                       return 0;
                   });
    }

    MessageLog log;
    HWND parent = nullptr, field = nullptr, other = nullptr, tip = nullptr;
    std::vector<int> asked;
};

TEST_F(ToolTipTest, TheTipShowsOnlyAfterTheMouseRestsAndOncePerEntry)
{
    driver.moveMouse(field);
    EXPECT_TRUE(asked.empty()) << "no time has passed";
    driver.rest(600);
    EXPECT_EQ(asked, std::vector<int>{7154});
    EXPECT_TRUE(IsWindowVisible(tip));
    wchar_t text[64];
    GetWindowTextW(tip, text, 64);
    EXPECT_STREQ(text, L"Minimum wall thickness");

    driver.moveMouse(field, POINT{3, 3});
    driver.rest(6000);
    driver.moveMouse(field, POINT{4, 4});
    driver.rest(600);
    EXPECT_EQ(asked.size(), 1u) << "staying in the tool shows it once";
    EXPECT_FALSE(IsWindowVisible(tip)) << "the tip pops after its time";

    driver.moveMouse(other);
    driver.rest(600);
    EXPECT_EQ(asked, (std::vector<int>{7154, 7155}));
}

TEST_F(ToolTipTest, APressHidesTheTip)
{
    driver.moveMouse(field);
    driver.rest(600);
    ASSERT_TRUE(IsWindowVisible(tip));
    driver.click(field);
    EXPECT_FALSE(IsWindowVisible(tip));
}
} // namespace
