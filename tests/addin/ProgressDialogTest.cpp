// The check run's progress dialog and its callbacks, made from the staged English language
// module: the ways to cancel, what its pump dispatches, the bar and the status texts.
#include <AfrProgressDialog.h>
#include <QELRunProgress.h>

#include <CQelRule.h>
#include <EnglishDialogTest.h>
#include <commctrl.h>

#include <functional>
#include <string>

namespace
{
// Drives AfrProgressDialog and QELRunProgress against a plain host window and reads the results
// back from the real controls. The base fixture prepares the language module and message driver,
// then SetUp adds the host window, whose procedure logs application messages in s_received. The
// tests queue input or messages first and then call PumpMessages, so what was dispatched and what
// stayed behind can be told apart. The last two tests go through the recognizer and rule
// callbacks, once without a dialog and once with one.
class ProgressDialogTest : public qelvane::test::EnglishDialogTest
{
protected:
    void SetUp() override
    {
        EnglishDialogTest::SetUp();
        // A fatal assertion inside CreateHostWindow leaves only that function, so the macro is
        // needed to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(
            CreateHostWindow(L"ProgressTestHost", L"Host", RecordingProc, {0, 0, 600, 400}));
        // The log is static and outlives the fixture object, so messages of an earlier test would
        // still be in it without this.
        s_received.clear();
        m_driver.pump();
    }

    static LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Messages are logged and still passed on. DefWindowProcW also answers WM_PAINT by
        // validating the window, which is why a dispatched paint leaves no update region on the
        // host.
        if (message >= WM_APP)
            s_received.push_back(message);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static std::wstring TextOf(HWND window)
    {
        // Holds 199 characters and the terminator; a longer text comes back cut.
        wchar_t text[200] = {};
        GetWindowTextW(window, text, 200);
        return text;
    }

    static inline std::vector<UINT> s_received;
};

TEST_F(ProgressDialogTest, ShowsAtOnceWithAnEmptyBarAndIsDestroyedWithItsObject)
{
    // Kept outside the block so that the handle can still be tested once the dialog object is
    // gone.
    HWND window = nullptr;
    {
        AfrProgressDialog dialog(nullptr);
        window = dialog.GetSafeHwnd();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
        // No pump has run yet, so an empty update region means the painting was done during
        // construction.
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "painted when shown";
        const HWND bar = GetDlgItem(window, AfrProgressDialog::kProgressBarId);
        // PBM_GETRANGE returns the upper limit for FALSE and the lower one for TRUE.
        EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 100);
        EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, 0), 0);
        EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 0);
        EXPECT_FALSE(dialog.IsCancelled());
    }
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ProgressDialogTest, EveryWayOfClosingItCancelsAtTheNextPump)
{
    // The input waits in the queue as a person's would while the run works; only the
    // dialog's pump takes it.
    const auto key = [](UINT virtualKey)
    {
        // Captures the key by value, because the parameter of the outer lambda is gone by the time
        // the case is acted out.
        return [virtualKey](HWND)
        {
            user::headless::postInput(MSG{nullptr, WM_KEYDOWN, virtualKey, 1, 0, {}});
            // In the WM_KEYUP value the low word is a repeat count of 1, and the two top bits say
            // that the key was down and is now being released.
            user::headless::postInput(
                MSG{nullptr, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001), 0, {}});
        };
    };
    const auto clickButton = [](HWND window)
    {
        // The rectangle is in screen coordinates, as the point of a MSG is. A button from 100 to
        // 180 is clicked at 140.
        RECT rect{};
        GetWindowRect(GetDlgItem(window, IDOK), &rect);
        const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        user::headless::postInput(MSG{nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, middle});
        user::headless::postInput(MSG{nullptr, WM_LBUTTONUP, 0, 0, 0, middle});
    };
    const struct
    {
        const char* way;
        std::function<void(HWND)> act;
    } cases[] = {
        {"button", clickButton},
        {"Enter", key(VK_RETURN)},
        {"Escape", key(VK_ESCAPE)},
        {"close box", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.way);
        // A cancel cannot be taken back, so every case needs a dialog of its own.
        AfrProgressDialog dialog(CWnd::FromHandle(m_host));
        const HWND window = dialog.GetSafeHwnd();
        ASSERT_NE(window, nullptr);
        // Takes the messages left from showing the dialog and proves that they do not count as a
        // cancel.
        EXPECT_FALSE(dialog.PumpMessages());
        // The key messages name no window, so activation and focus must lead them to this dialog.
        SetActiveWindow(window);
        SetFocus(GetDlgItem(window, IDOK));
        c.act(window);
        EXPECT_FALSE(dialog.IsCancelled()) << "nothing is seen before the pump runs";
        EXPECT_TRUE(dialog.PumpMessages());
        EXPECT_TRUE(dialog.PumpMessages()) << "a cancel stays";
        EXPECT_TRUE(IsWindow(window)) << "the run destroys the dialog, not the cancel";
    }
}

TEST_F(ProgressDialogTest, PumpDispatchesTheDialogsMessagesAndThePaintsButNothingBehindThem)
{
    AfrProgressDialog dialog(nullptr);
    const HWND window = dialog.GetSafeHwnd();
    const HWND bar = GetDlgItem(window, AfrProgressDialog::kProgressBarId);
    // Three kinds of work are queued before a single pump: a message for a child of the dialog,
    // one for the host, and a paint of the host.
    PostMessageW(bar, PBM_SETPOS, 30, 0);
    PostMessageW(m_host, WM_APP + 1, 0, 0);
    InvalidateRect(m_host, nullptr, TRUE);

    EXPECT_FALSE(dialog.PumpMessages());

    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 30) << "a child's message is the dialog's";
    EXPECT_FALSE(GetUpdateRect(m_host, nullptr, FALSE)) << "the waiting paint was dispatched";
    // PM_NOREMOVE leaves the message in the queue, so that the driver's pump below can still
    // deliver it to the host.
    MSG waiting{};
    EXPECT_TRUE(PeekMessageW(&waiting, m_host, WM_APP + 1, WM_APP + 1, PM_NOREMOVE))
        << "the host's message behind them waits for the host's loop";
    EXPECT_TRUE(s_received.empty());
    m_driver.pump();
    EXPECT_EQ(s_received, std::vector<UINT>{WM_APP + 1});
}

TEST_F(ProgressDialogTest, BarTakesWhatItIsGivenAndTheStatusTextIsPaintedAtOnce)
{
    AfrProgressDialog dialog(nullptr);
    const HWND window = dialog.GetSafeHwnd();
    const HWND bar = GetDlgItem(window, AfrProgressDialog::kProgressBarId);
    dialog.SetProgress(40);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 40);
    dialog.SetProgress(150);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 100) << "the bar keeps its range";

    dialog.SetStatusText(L"Checking holes...");
    EXPECT_EQ(TextOf(GetDlgItem(window, AfrProgressDialog::kStatusTextId)), L"Checking holes...");
    // Nothing was pumped after the text was set, so the repaint must have happened inside
    // SetStatusText.
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
}

TEST_F(ProgressDialogTest, WithoutItsControlsTheCallsDoNothing)
{
    AfrProgressDialog dialog(nullptr);
    const HWND window = dialog.GetSafeHwnd();
    // The dialog itself stays alive; only the two child windows that the setters look for are
    // gone.
    DestroyWindow(GetDlgItem(window, AfrProgressDialog::kProgressBarId));
    DestroyWindow(GetDlgItem(window, AfrProgressDialog::kStatusTextId));
    dialog.SetProgress(50);
    dialog.SetStatusText(L"lost");
    EXPECT_FALSE(dialog.PumpMessages());
}

TEST_F(ProgressDialogTest, RunProgressWithoutALanguageModuleHasNoDialogAndNeverCancels)
{
    // With no resource module the dialog template cannot be found, which leads to the case without
    // a dialog.
    AfxSetResourceHandle(nullptr);
    QELRunProgress progress(nullptr);
    EXPECT_EQ(progress.Dialog(), nullptr);
    progress.SetProgress(10);
    progress.SetStatusText(L"lost");
    // The callback objects exist without a dialog too, so a run can use them with no check of its
    // own.
    progress.RecognizerCallback()->Progress(20);
    EXPECT_FALSE(progress.PumpMessages());
    EXPECT_FALSE(progress.RuleCallback()->IsCancelled());
}

TEST_F(ProgressDialogTest, CallbacksShowTheRunsStatusTextsInOrder)
{
    QELRunProgress progress(nullptr);
    ASSERT_NE(progress.Dialog(), nullptr);
    const HWND window = progress.Dialog()->GetSafeHwnd();
    const HWND status = GetDlgItem(window, AfrProgressDialog::kStatusTextId);
    const HWND bar = GetDlgItem(window, AfrProgressDialog::kProgressBarId);

    IFeatureRecognizerCallback* recognizer = progress.RecognizerCallback();
    recognizer->Progress(10);
    EXPECT_EQ(TextOf(status), L"Recognizing features...");
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 10);
    // Overwrites the recognizing text so that a second write by the next Progress call would be
    // noticed.
    progress.SetStatusText(L"elsewhere");
    recognizer->Progress(60);
    EXPECT_EQ(TextOf(status), L"elsewhere") << "the recognizing text shows once per run";
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 60);

    IRuleEngineCallback* rules = progress.RuleCallback();
    const CQelRule rule(CString(L"Sharp Inner Corners"));
    rules->RuleStarted(&rule);
    EXPECT_EQ(TextOf(status), L"Checking Sharp Inner Corners...");
    // A null rule has no name to show, and the text of the rule before it stays.
    rules->RuleStarted(nullptr);
    EXPECT_EQ(TextOf(status), L"Checking Sharp Inner Corners...");
    rules->Progress(75);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 75);
    rules->RuleFinished(&rule);
    EXPECT_EQ(TextOf(status), L"");

    // The progress object was made with a null engine, so the answer is no even though a dialog is
    // open.
    EXPECT_FALSE(rules->IsCancelled()) << "no engine, no run to cancel";
    EXPECT_FALSE(recognizer->IsCancelled());
}
} // namespace
