/*
 * Runs modal dialogs made from a template resource and checks what the caller gets back and what
 * state the owner window is left in. DialogBoxParamW does not return until the dialog ends, so a
 * test arranges the ending beforehand: through an action the driver runs when the loop goes idle,
 * or through the init parameter that makes the dialog procedure end it at once. With neither, the
 * loop is expected to fail.
 */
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
        // A non-zero parameter is both the request to end and the result: runDialog(42) returns
        // 42. Zero leaves the dialog running.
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
    void SetUp() override
    {
        m_owner = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 400, 300});
    }

    INT_PTR runDialog(LPARAM endAtOnce = 0)
    {
        return DialogBoxParamW(testResources(), MAKEINTRESOURCEW(kDialog), m_owner, endOnCommand,
                               endAtOnce);
    }

    MessageLog m_log;
    HWND m_owner = nullptr;
};

TEST_F(ModalDialogTest, TheLoopRunsWithItsOwnerDisabledUntilEndDialog)
{
    bool ownerEnabledMeanwhile = true;
    HWND dialog = nullptr;
    m_driver.whenIdle(
        [&](HWND active)
        {
            dialog = active;
            ownerEnabledMeanwhile = IsWindowEnabled(m_owner) != FALSE;
            m_driver.click(GetDlgItem(active, IDOK));
        });

    EXPECT_EQ(runDialog(), IDOK);

    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetActiveWindow(), m_owner);
    EXPECT_FALSE(m_log.of({WM_ENTERIDLE}).empty()) << "the owner hears that the dialog waits";
}

TEST_F(ModalDialogTest, EscapeInTheLoopCancels)
{
    m_driver.whenIdle([&](HWND) { m_driver.press(VK_ESCAPE); });
    EXPECT_EQ(runDialog(), IDCANCEL);
}

TEST_F(ModalDialogTest, EndDialogBeforeTheLoopWaitsReturnsAtOnce)
{
    EXPECT_EQ(runDialog(42), 42);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

TEST_F(ModalDialogTest, ALoopThatWouldWaitForEverFailsAndCleansUp)
{
    // No idle action is set and the parameter is 0, so nothing could end this loop; the exception
    // must still leave the owner enabled.
    EXPECT_THROW(runDialog(), std::logic_error);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    // A dialog left behind would stand above its owner in the z-order, so the owner being first
    // shows there is none.
    EXPECT_EQ(GetWindow(m_owner, GW_HWNDFIRST), m_owner) << "no dialog is left on the desktop";
}

TEST_F(ModalDialogTest, AMissingTemplateFails)
{
    EXPECT_EQ(DialogBoxParamW(testResources(), MAKEINTRESOURCEW(999), m_owner, endOnCommand, 0),
              -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}
} // namespace
