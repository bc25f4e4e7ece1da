#include "MessageLog.h"
#include "TestResources.h"

#include <HeadlessTest.h>

#include <stdexcept>

namespace
{
using namespace qelvane::test;

INT_PTR CALLBACK endOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        if (lParam)
            EndDialog(dialog, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
    {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class ModalDialogTest : public HeadlessTest
{
protected:
    void SetUp() override { owner = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 400, 300}); }

    INT_PTR runDialog(LPARAM endAtOnce = 0)
    {
        return DialogBoxParamW(testResources(), MAKEINTRESOURCEW(kDialog), owner, endOnCommand,
                               endAtOnce);
    }

    MessageLog log;
    HWND owner = nullptr;
};

TEST_F(ModalDialogTest, TheLoopRunsWithItsOwnerDisabledUntilEndDialog)
{
    bool ownerEnabledMeanwhile = true;
    HWND dialog = nullptr;
    driver.whenIdle(
        [&](HWND active)
        {
            dialog = active;
            ownerEnabledMeanwhile = IsWindowEnabled(owner) != FALSE;
            driver.click(GetDlgItem(active, IDOK));
        });

    EXPECT_EQ(runDialog(), IDOK);

    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(log.of({WM_ENTERIDLE}).empty()) << "the owner hears that the dialog waits";
}

TEST_F(ModalDialogTest, EscapeInTheLoopCancels)
{
    driver.whenIdle([&](HWND) { driver.press(VK_ESCAPE); });
    EXPECT_EQ(runDialog(), IDCANCEL);
}

TEST_F(ModalDialogTest, EndDialogBeforeTheLoopWaitsReturnsAtOnce)
{
    EXPECT_EQ(runDialog(42), 42);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalDialogTest, ALoopThatWouldWaitForEverFailsAndCleansUp)
{
    EXPECT_THROW(runDialog(), std::logic_error);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(owner, GW_HWNDFIRST), owner) << "no dialog is left on the desktop";
}

TEST_F(ModalDialogTest, AMissingTemplateFails)
{
    EXPECT_EQ(DialogBoxParamW(testResources(), MAKEINTRESOURCEW(999), owner, endOnCommand, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_TRUE(IsWindowEnabled(owner));
}
} // namespace
