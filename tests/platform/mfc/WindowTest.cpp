/*
 * Tests the MFC window classes on a headless window system. The dialog tests follow a notification
 * from a control to its parent, which first offers it back to the control, and check how dialog
 * data exchange binds C++ objects to handles and releases them. The other tests cover the table
 * from handles to objects and the search through chained message maps. HeadlessTest's driver
 * supplies clicks, typing and idle callbacks, and the fixture points the resource handle at the
 * test resources so that the dialog template can be found.
 */
#include <afxcmn.h>

#include "../user/TestResources.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using namespace qelvane::test;

// An edit that handles its own change notifications, which its parent hands back.
class SelfCheckingEdit : public CEdit
{
public:
    int changes = 0;

protected:
    afx_msg void OnChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

// The reflected entry takes EN_CHANGE when the parent hands it back, and handling it there ends
// the routing.
BEGIN_MESSAGE_MAP(SelfCheckingEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

// A label that chooses its own colours.
class ColouredLabel : public CStatic
{
public:
    // Belongs to the label, because the handler gives out only the handle and the brush has to
    // exist for as long as that is in use.
    CBrush brush{RGB(1, 2, 3)};

protected:
    // Sets the text colour on the device context and returns the background brush; a brush that is
    // not null counts as the control's answer.
    afx_msg HBRUSH CtlColor(CDC* dc, UINT)
    {
        dc->SetTextColor(RGB(255, 0, 0));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouredLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class SettingsDialog : public CDialog
{
public:
    SettingsDialog() : CDialog(kDialog) {}

    SelfCheckingEdit edit;
    CButton check;
    ColouredLabel label;
    std::vector<std::string> events;
    int parentChanges = 0;

protected:
    // The first exchange attaches each member to the control with that id. From then on the
    // members receive the controls' messages through their own maps.
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, kEdit, edit);
        DDX_Control(dx, kCheck, check);
        DDX_Control(dx, kLabel, label);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange, so the controls are bound by the time "init" is
        // recorded.
        CDialog::OnInitDialog();
        events.push_back("init");
        return TRUE;
    }
    afx_msg void OnCheck() { events.push_back(check.GetCheck() ? "checked" : "unchecked"); }
    afx_msg void OnEditChange() { ++parentChanges; }
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        CDialog::OnSize(type, cx, cy);
        // Sizing happens while the dialog is being created, so this event is recorded ahead of
        // "init".
        events.push_back("size " + std::to_string(cx));
    }
    // One handler serves the whole range of ids and receives the one that was clicked.
    afx_msg void OnRadio(UINT id) { events.push_back("radio " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SettingsDialog, CDialog)
ON_BN_CLICKED(kCheck, OnCheck)
ON_EN_CHANGE(kEdit, OnEditChange)
ON_WM_SIZE()
ON_CONTROL_RANGE(BN_CLICKED, kOne, kThree, OnRadio)
END_MESSAGE_MAP()

// Two maps of one chain that both name some messages: the derived one comes first,
// and a handler that declines leaves the message to the next entry that names it.
class NotifiedBase : public CWnd
{
public:
    std::vector<std::string> heard;

protected:
    afx_msg LRESULT OnAsked(WPARAM, LPARAM)
    {
        heard.push_back("base asked");
        return 1;
    }
    // The result is the answer to the sender, while the return value tells the routing whether to
    // stop. TRUE ends the search.
    afx_msg BOOL OnClick(UINT id, NMHDR*, LRESULT* result)
    {
        heard.push_back("base click " + std::to_string(id));
        *result = 2;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifiedBase, CWnd)
ON_MESSAGE(WM_USER + 1, OnAsked)
ON_NOTIFY_EX(NM_CLICK, 5, OnClick)
ON_NOTIFY_EX_RANGE(NM_CLICK, 6, 7, OnClick)
END_MESSAGE_MAP()

class NotifiedDerived : public NotifiedBase
{
public:
    bool declining = false;

protected:
    afx_msg LRESULT OnAskedFirst(WPARAM, LPARAM)
    {
        heard.push_back("derived asked");
        return 3;
    }
    afx_msg BOOL OnClickFirst(UINT id, NMHDR*, LRESULT* result)
    {
        heard.push_back("derived click " + std::to_string(id));
        *result = 4;
        // Declining does not undo the 4 already written to the result; the base handler that runs
        // next overwrites it with 2.
        return declining ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// Ids 5 and 6 overlap with the base map, while 7 is named only there, so the tests can tell which
// class answered.
BEGIN_MESSAGE_MAP(NotifiedDerived, NotifiedBase)
ON_NOTIFY_EX_RANGE(NM_CLICK, 5, 6, OnClickFirst)
ON_MESSAGE(WM_USER + 1, OnAskedFirst)
END_MESSAGE_MAP()

class WindowTest : public HeadlessTest
{
protected:
    void SetUp() override
    {
        // The resource handle is state of the whole module, so the old one is kept and TearDown
        // puts it back.
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(testResources());
        // The driver pumps messages itself, so it has to be told to offer each one to the MFC
        // windows first. A null stop window lets the walk go up through all parents.
        m_driver.setPreTranslate([](MSG& message)
                                 { return CWnd::WalkPreTranslateTree(nullptr, &message); });
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_previous);
        HeadlessTest::TearDown();
    }

    HINSTANCE m_previous = nullptr;
};

TEST_F(WindowTest, ADialogBindsItsControlsAndRoutesTheirNotificationsThroughItsMap)
{
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    EXPECT_EQ(dialog.check.m_hWnd, ::GetDlgItem(dialog, kCheck));
    // The table of attached objects leads from the handle back to the very member that was bound.
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.check), &dialog.check);

    m_driver.click(dialog.check);
    m_driver.click(dialog.check);
    m_driver.click(::GetDlgItem(dialog, kTwo));
    // Creation gives the first two events. Each click on the check box toggles it before the
    // handler reads its state, and the radio button's click arrives through the range entry with
    // its id, 21.
    EXPECT_THAT(dialog.events,
                testing::ElementsAre("size 240", "init", "checked", "unchecked", "radio 21"));
}

TEST_F(WindowTest, AControlThatHandlesAReflectedNotificationKeepsItFromItsParent)
{
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    // Typed keys go to the window with the focus.
    dialog.edit.SetFocus();
    m_driver.type(L"ab");
    // One change for each character typed, and none of them reaches the dialog's own EN_CHANGE
    // entry.
    EXPECT_EQ(dialog.edit.changes, 2);
    EXPECT_EQ(dialog.parentChanges, 0);
}

TEST_F(WindowTest, AControlChoosesItsOwnColoursThroughTheParentsDefaultHandling)
{
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    const HDC dc = ::GetDC(dialog.label);
    // Sends what a static control would send its parent to ask for colours. The dialog's map has
    // no entry for it, so the default handling passes the question to the label.
    const auto brush =
        reinterpret_cast<HBRUSH>(dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(dialog.label.m_hWnd)));
    EXPECT_EQ(brush, static_cast<HBRUSH>(dialog.label.brush));
    EXPECT_EQ(::GetTextColor(dc), RGB(255, 0, 0));
    ::ReleaseDC(dialog.label, dc);
}

TEST_F(WindowTest, AModalDialogEndsWithItsButtonAndLeavesItsObjectsDetached)
{
    SettingsDialog dialog;
    // Has to be set up before DoModal, which does not return until the dialog closes. Once the
    // dialog is idle, the callback presses its OK button.
    m_driver.whenIdle([&](HWND active) { m_driver.click(::GetDlgItem(active, IDOK)); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.check.m_hWnd, nullptr);
    // The size event is at index 0.
    EXPECT_EQ(dialog.events.at(1), "init");
}

TEST_F(WindowTest, HandlesNotAttachedGetTemporaryObjects)
{
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    // The data exchange does not bind kPlain, so MFC makes a temporary object for its handle.
    CWnd* other = dialog.GetDlgItem(kPlain);
    ASSERT_NE(other, nullptr);
    // Temporary objects are kept apart from attached ones, so the permanent lookup does not see
    // this one, though asking the dialog again gives the same object.
    EXPECT_EQ(CWnd::FromHandlePermanent(*other), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kPlain), other);
    EXPECT_EQ(dialog.GetDlgItem(kCheck), &dialog.check);
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.check.m_hWnd, nullptr);
}

TEST_F(WindowTest, AHandlesObjectFollowsAttachAndDetachAmongManyWindows)
{
    // More windows than the recent answers have room for, so that handles share places.
    std::vector<HWND> windows;
    for (int i = 0; i < 150; ++i)
        windows.push_back(::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                            nullptr, nullptr, nullptr));
    std::vector<CWnd> objects(windows.size());
    // Asks for every handle before any is attached, so that remembered "no object" answers exist
    // and the attaching below has to replace them.
    for (HWND window : windows)
        EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);

    for (std::size_t i = 0; i < windows.size(); ++i)
        ASSERT_TRUE(objects[i].Attach(windows[i]));
    // Detaches the even places only, so in the check below odd handles have their object and even
    // ones have none.
    for (std::size_t i = 0; i < windows.size(); i += 2)
        EXPECT_EQ(objects[i].Detach(), windows[i]);

    // Last first: the latest answers are asked for before others take their places.
    for (std::size_t i = windows.size(); i-- > 0;)
        EXPECT_EQ(CWnd::FromHandlePermanent(windows[i]), i % 2 ? &objects[i] : nullptr) << i;
    CWnd other;
    // This handle was attached, detached and looked up as empty; a new attachment has to win over
    // that last answer.
    ASSERT_TRUE(other.Attach(windows[0]));
    EXPECT_EQ(CWnd::FromHandlePermanent(windows[0]), &other);
    EXPECT_EQ(CWnd::FromHandlePermanent(nullptr), nullptr);
    for (std::size_t i = 0; i < windows.size(); ++i)
        ::DestroyWindow(windows[i]);
}

TEST_F(WindowTest, AMessageGoesToTheFirstEntryOfTheChainThatTakesIt)
{
    NotifiedDerived window;
    // Takes over a plain static window, so messages sent to its handle first pass through the
    // object's maps.
    ASSERT_TRUE(window.SubclassWindow(::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10,
                                                        nullptr, nullptr, nullptr, nullptr)));
    // For WM_NOTIFY the id travels both as the first parameter and in the header.
    const auto click = [&](UINT_PTR id)
    {
        NMHDR header{nullptr, id, static_cast<UINT>(NM_CLICK)};
        return window.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    };

    // Both maps name this message; the derived entry answers 3 and the base handler is not called.
    EXPECT_EQ(window.SendMessage(WM_USER + 1), 3);
    EXPECT_EQ(click(5), 4);
    EXPECT_EQ(click(7), 2);
    window.declining = true;
    // The derived handler runs and declines, so the answer is the 2 of the base handler. No entry
    // covers id 9 below, which gives 0.
    EXPECT_EQ(click(6), 2);
    EXPECT_EQ(click(9), 0);
    // Messages that no map names get the window's own handling.
    ::SetWindowTextW(window, L"kept");
    wchar_t text[8]{};
    // The size of 8 includes the terminator, while the returned 4 counts only the characters
    // copied.
    EXPECT_EQ(window.SendMessage(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, L"kept");

    EXPECT_THAT(window.heard,
                testing::ElementsAre("derived asked", "derived click 5", "base click 7",
                                     "derived click 6", "base click 6"));
    window.DestroyWindow();
}

TEST_F(WindowTest, ObjectsOfABaseAndADerivedClassTakingTurnsEachGetTheirOwnClassesEntries)
{
    const auto popup = []
    {
        return ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    };
    NotifiedBase base;
    NotifiedDerived derived;
    ASSERT_TRUE(base.SubclassWindow(popup()));
    ASSERT_TRUE(derived.SubclassWindow(popup()));

    // The two classes alternate, and do so twice, so that an entry remembered for one class would
    // show up if it were used for the other. No map names WM_USER + 2, so it gives 0.
    for (int turn = 0; turn < 2; ++turn)
    {
        EXPECT_EQ(derived.SendMessage(WM_USER + 1), 3);
        EXPECT_EQ(base.SendMessage(WM_USER + 1), 1);
        EXPECT_EQ(base.SendMessage(WM_USER + 2), 0);
    }
    EXPECT_THAT(base.heard, testing::ElementsAre("base asked", "base asked"));
    EXPECT_THAT(derived.heard, testing::ElementsAre("derived asked", "derived asked"));
    base.DestroyWindow();
    derived.DestroyWindow();
}

TEST_F(WindowTest, AMissingControlCannotBeBound)
{
    class Broken : public CDialog
    {
    public:
        Broken() : CDialog(kDialog) {}
        CButton missing;

    protected:
        // The dialog has no control with this id, and the exchange runs while the dialog is being
        // created, so the exception leaves through Create.
        void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 4711, missing); }
    } dialog;
    try
    {
        dialog.Create(kDialog);
        FAIL() << "binding a missing control succeeded";
    }
    catch (CNotSupportedException* failure)
    {
        failure->Delete();
    }
}
} // namespace
