/*
 * Drives one progress bar through a table of position messages and checks both the value each
 * message returns and the position it leaves. The rows share the bar, so their order matters.
 */
#include <HeadlessTest.h>
#include <commctrl.h>

namespace
{
using ProgressBarTest = qelvane::test::HeadlessTest;

TEST_F(ProgressBarTest, PositionsStayInRangeAndSteppingStartsOverPastTheEnd)
{
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_POPUP, 0, 0, 100, 10, nullptr,
                                     nullptr, nullptr, nullptr);
    SendMessageW(bar, PBM_SETRANGE32, 0, 50);
    SendMessageW(bar, PBM_SETSTEP, 20, 0);
    struct Case
    {
        UINT message;
        WPARAM value;
        LRESULT previous;
        LRESULT now;
    };
    // Setting 80 is clipped to 50 and a delta of -70 to 0, but a step of 20 from 50 lands on 20.
    // Each previous equals the now of the row before.
    const Case cases[] = {
        {PBM_SETPOS, 10, 0, 10},  {PBM_STEPIT, 0, 10, 30},
        {PBM_STEPIT, 0, 30, 50},  {PBM_STEPIT, 0, 50, 20},
        {PBM_SETPOS, 80, 20, 50}, {PBM_DELTAPOS, static_cast<WPARAM>(-70), 50, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SendMessageW(bar, c.message, c.value, 0), c.previous) << c.message;
        EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.now) << c.message;
    }
    PBRANGE range{};
    // With FALSE the message returns the high limit, while the structure receives both.
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range)), 50);
    EXPECT_EQ(range.iLow, 0);
}
} // namespace
