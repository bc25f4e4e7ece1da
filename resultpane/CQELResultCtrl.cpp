/*
 * Puts the pane dialog inside an ActiveX control window and translates between the two sides.
 * Dispatch calls from the container become window handles or view switches on the dialog, and the
 * dialog's calls through its owner interface go out as events. OnCreate builds the dialog, the
 * tree's images and a message hook on the thread; OnDestroy takes the hook away, while the dialog
 * object and the images last until the destructor. A view switch runs from SetQelvaneView to the
 * dialog's ShowView and back into UpdateViews, which records the active and the previous view for
 * later queries.
 */
#include "CQELResultCtrl.h"

#include "CQELResultApp.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CQELResultCtrl, COleControl)

namespace
{
// The control finds the dialog's windows by number alone, and the dialog's source repeats many of
// these numbers under its own constants. A changed id has to be changed in both places and in the
// dialog template.
constexpr int kTreeId = 6002;
constexpr int kResultValueId = 201;
constexpr int kResultBoxId = 6009;
constexpr int kRunButtonId = 204;
constexpr int kSettingsButtonId = 218;
constexpr int kPictureId = 222;
constexpr int kPartModifiedId = 7007;
constexpr int kHeaderId = 7016;
constexpr int kResultStatusId = 7065;
constexpr int kColouredLogoLinkId = 7062;
constexpr UINT kTreeIconId = 6012;
constexpr UINT kTreeIconSecondId = 6004;

// The controls whose handles GetSettingParamHandle gives out.
constexpr int kSettingParamIds[] = {7067, 7068, 7097, 7151, 7154, 7155, 7072, 7075,
                                    7078, 7081, 7084, 7087, 7094, 7111, 7108, 7105,
                                    7114, 7117, 7122, 7099, 7090, 7095};

// The machining edits in which Enter confirms the value.
constexpr int kEnterConfirmsIds[] = {7072, 7075, 7078, 7081, 7094, 7084, 7087};

// This module's get-message hooks, one per control window, newest first (the order
// in which the thread's hook chain calls them).
std::vector<HHOOK> s_mouseHooks;
// How many of this module's hooks the message being looked at has passed.
std::size_t s_hooksPassed = 0;

// Relays mouse moves taken from the queue to the module's pre-translation, which
// drives the tooltips of the pane's windows. Each message is relayed once, by the
// first of this module's hooks; the others only pass it on.
LRESULT CALLBACK MouseMoveRelayHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Windows calls the hook directly, not through an MFC entry point, so the module state has to
    // be switched to this library first. Without it, MFC lookups would use the state of whichever
    // module happened to be current.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // CallNextHookEx runs the next hook inside this call, so the counter is the nesting depth.
    // With two control windows the newer hook reads 0 and relays the message; the older one,
    // called from within it, reads 1 and only passes it on.
    const std::size_t position = s_hooksPassed;
    // A message that is merely peeked at stays in the queue and comes by again, so only its
    // removal counts; otherwise one move could be relayed twice. A negative code has to be passed
    // on without processing.
    if (position == 0 && code >= 0 && wParam == PM_REMOVE)
    {
        auto* message = reinterpret_cast<MSG*>(lParam);
        CQELResultApp* app = QuorelleApp();
        if (message->message == WM_MOUSEMOVE && app != nullptr)
        {
            const CHandlingScope handling;
            if (app->PreTranslateMessage(message))
            {
                // A get-message hook can't withdraw a message. Zeroing it turns it into WM_NULL,
                // which the host's loop dispatches without effect, so a move that was already
                // handled isn't handled twice.
                message->message = 0;
                message->wParam = 0;
                message->lParam = 0;
            }
        }
    }
    const HHOOK next = position < s_mouseHooks.size() ? s_mouseHooks[position] : nullptr;
    // Raised and lowered around the nested call, so that the depth is back at its old value for
    // the next message. A return between the two lines would stop the relaying for good.
    ++s_hooksPassed;
    const LRESULT result = CallNextHookEx(next, code, wParam, lParam);
    --s_hooksPassed;
    return result;
}
} // namespace

BEGIN_MESSAGE_MAP(CQELResultCtrl, COleControl)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_DISPATCH_MAP(CQELResultCtrl, COleControl)
DISP_FUNCTION_ID(CQELResultCtrl, "GetTreeHandle", dispidGetTreeHandle, GetTreeHandle, VT_I4,
                 VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "GetViewHandle", dispidGetViewHandle, GetViewHandle, VT_I4,
                 VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "GetResultValHandle", dispidGetResultValHandle, GetResultValHandle,
                 VT_I4, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "GetResultBoxHandle", dispidGetResultBoxHandle, GetResultBoxHandle,
                 VT_I4, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "SetResultView", dispidSetResultView, SetResultView, VT_EMPTY,
                 VTS_BSTR)
DISP_FUNCTION_ID(CQELResultCtrl, "ClearResultView", dispidClearResultView, ClearResultView,
                 VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "GetRunButtonHandle", dispidGetRunButtonHandle, GetRunButtonHandle,
                 VT_I4, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "SetQelvaneView", dispidSetQelvaneView, SetQelvaneView, VT_I4,
                 VTS_I4 VTS_I4)
DISP_FUNCTION_ID(CQELResultCtrl, "GetSettingBackButtonHandle", dispidGetSettingBackButtonHandle,
                 GetSettingBackButtonHandle, VT_I4, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "GetPictureBoxHandle", dispidGetPictureBoxHandle,
                 GetPictureBoxHandle, VT_I4, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "GetEditPartModHandle", dispidGetEditPartModHandle,
                 GetEditPartModHandle, VT_I4, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "GetActiveView", dispidGetActiveView, GetActiveView, VT_EMPTY,
                 VTS_PI4)
DISP_FUNCTION_ID(CQELResultCtrl, "GetPreviousView", dispidGetPreviousView, GetPreviousView,
                 VT_EMPTY, VTS_PI4)
DISP_FUNCTION_ID(CQELResultCtrl, "GetSettingParamHandle", dispidGetSettingParamHandle,
                 GetSettingParamHandle, VT_I4, VTS_I4)
DISP_FUNCTION_ID(CQELResultCtrl, "ActiveDocChangeNotify", dispidActiveDocChangeNotify,
                 ActiveDocChangeNotify, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "OnBufferSwapNotify", dispidOnBufferSwapNotify, OnBufferSwapNotify,
                 VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CQELResultCtrl, "AboutBox", dispidAboutBox, AboutBox, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_EVENT_MAP(CQELResultCtrl, COleControl)
EVENT_CUSTOM_ID("OnRun", eventidOnRun, FireOnRun, VTS_NONE)
EVENT_CUSTOM_ID("OnBuildRules", eventidOnBuildRules, FireOnBuildRules, VTS_NONE)
EVENT_CUSTOM_ID("OnClose", eventidOnClose, FireOnClose, VTS_NONE)
EVENT_CUSTOM_ID("OnTreeSelectChange", eventidOnTreeSelectChange, FireOnTreeSelectChange, VTS_I8)
EVENT_CUSTOM_ID("OnHelp", eventidOnHelp, FireOnHelp, VTS_NONE)
EVENT_CUSTOM_ID("OnDeltaChange", eventidOnDeltaChange, FireOnDeltaChange, VTS_I4 VTS_BOOL)
EVENT_CUSTOM_ID("OnDisplayTooltip", eventidOnDisplayTooltip, FireOnDisplayTooltip, VTS_I8)
EVENT_CUSTOM_ID("OnRemoveTooltip", eventidOnRemoveTooltip, FireOnRemoveTooltip, VTS_NONE)
EVENT_CUSTOM_ID("OnKillFocus", eventidOnKillFocus, FireOnKillFocus, VTS_I4)
EVENT_CUSTOM_ID("OnRadioButtonClick", eventidOnRadioButtonClick, FireOnRadioButtonClick, VTS_I4)
EVENT_CUSTOM_ID("OnDisplayTooltip2", eventidOnDisplayTooltip2, FireOnDisplayTooltip2,
                VTS_I4 VTS_BOOL)
EVENT_CUSTOM_ID("OnReset", eventidOnReset, FireOnReset, VTS_NONE)
EVENT_CUSTOM_ID("OnClickedLinkLogo", eventidOnClickedLinkLogo, FireOnClickedLinkLogo, VTS_NONE)
EVENT_CUSTOM_ID("BeforeRMBMenuDisplay", eventidBeforeRMBMenuDisplay, FireBeforeRMBMenuDisplay,
                VTS_I8 VTS_PBOOL VTS_PBOOL VTS_PBOOL)
EVENT_CUSTOM_ID("OnZoomSelection", eventidOnZoomSelection, FireOnZoomSelection, VTS_I8)
EVENT_CUSTOM_ID("OnRemoveTooltipIrrespectiveOfSelection",
                eventidOnRemoveTooltipIrrespectiveOfSelection,
                FireOnRemoveTooltipIrrespectiveOfSelection, VTS_NONE)
EVENT_CUSTOM_ID("OnEdit", eventidOnEdit, FireOnEdit, VTS_NONE)
EVENT_CUSTOM_ID("OnOpenStelvik", eventidOnOpenStelvik, FireOnOpenStelvik, VTS_NONE)
END_EVENT_MAP()

// The Properties verb shows the control's one page.
BEGIN_PROPPAGEIDS(CQELResultCtrl, 1)
PROPPAGEID(CLSID_QelresultPropPage)
END_PROPPAGEIDS(CQELResultCtrl)

BOOL CQELResultCtrl::CQELResultCtrlFactory::UpdateRegistry(BOOL registerClass)
{
    // The type library version registered here comes from the same two constants that
    // DoPropExchange stamps on the saved state, so both move together when the version is raised.
    if (registerClass)
        return AfxOleRegisterControlClass(AfxGetInstanceHandle(), m_clsid, m_lpszProgID,
                                          kTypeNameId, kToolboxBitmapId, afxRegApartmentThreading,
                                          kMiscStatus, LIBID_QUORELLELib, kQuorelleLibMajor,
                                          kQuorelleLibMinor);
    return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
}

CQELResultCtrl::CQELResultCtrl()
{
    // COleControl answers automation calls through the first interface and offers the second as
    // the connection point for the container's event sink. The dialog has to wait for OnCreate,
    // because no window exists yet.
    InitializeIIDs(&DIID__DQELResultCtrl, &DIID__DQELResultEvents);
}

CQELResultCtrl::~CQELResultCtrl()
{
    // The dialog's window went with the control's; the objects go now.
    m_paneDialog.reset();
    // A tree control doesn't destroy the image list it was given, so the list stays owned here and
    // is released after the dialog whose tree used it.
    m_treeImages.DeleteImageList();
}

// The steps depend on each other: the dialog needs the control's window as its parent, the image
// list needs the dialog's tree to go to, and the hook drives windows that must exist. Only a
// failure of the base class makes the creation of the control fail.
int CQELResultCtrl::OnCreate(LPCREATESTRUCTW create)
{
    if (COleControl::OnCreate(create) == -1)
        return -1;
    m_paneDialog = std::make_unique<CQELResultDialog>(this);
    // If the dialog can't be created, the control still comes up, but without content:
    // HasDialogWindow stays false and the handle queries answer 0.
    if (m_paneDialog->Create(CQELResultDialog::kTemplateId, this))
        m_paneDialog->ShowWindow(SW_SHOW);
    // Room for three images, growing by three. The two icons get the indices 0 and 1 in the order
    // they are added, so swapping the lines would swap the images of tree items that use those
    // indices.
    m_treeImages.Create(16, 16, ILC_MASK | ILC_COLOR16, 3, 3);
    m_treeImages.Add(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kTreeIconId)));
    m_treeImages.Add(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kTreeIconSecondId)));
    if (const HWND tree = HasDialogWindow() ? ::GetDlgItem(m_paneDialog->m_hWnd, kTreeId) : nullptr)
        ::SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL,
                       reinterpret_cast<LPARAM>(m_treeImages.GetSafeHandle()));
    // One hook per control window, once the dialog whose tooltips it drives exists.
    m_mouseHook = SetWindowsHookExW(WH_GETMESSAGE, MouseMoveRelayHook, AfxGetInstanceHandle(),
                                    GetCurrentThreadId());
    // Put at the front because the newest hook is called first. When the hook couldn't be set the
    // handle is null; it then stays out of the list and OnDestroy has nothing to remove.
    if (m_mouseHook != nullptr)
        s_mouseHooks.insert(s_mouseHooks.begin(), m_mouseHook);
    // TRUE asks for user-interface activation along with the in-place activation.
    OnActivateInPlace(TRUE, nullptr);
    return 0;
}

void CQELResultCtrl::OnDestroy()
{
    // Unhooking and erasing belong together: the hook procedure picks handles from the list by
    // depth, and a handle left behind would be passed to CallNextHookEx after its hook is gone.
    // Clearing the member keeps the removal from running twice.
    if (m_mouseHook != nullptr)
    {
        UnhookWindowsHookEx(m_mouseHook);
        std::erase(s_mouseHooks, m_mouseHook);
        m_mouseHook = nullptr;
    }
    COleControl::OnDestroy();
}

// The control paints nothing itself. Fitting the dialog to the bounds is also how a new pane size
// reaches the dialog's OnSize and its scroll bars, and UpdateWindow makes the dialog paint before
// this call returns.
void CQELResultCtrl::OnDraw(CDC*, const CRect& bounds, const CRect&)
{
    if (!HasDialogWindow())
        return;
    m_paneDialog->MoveWindow(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    m_paneDialog->Invalidate();
    m_paneDialog->UpdateWindow();
}

void CQELResultCtrl::DoPropExchange(CPropExchange* exchange)
{
    // The major number goes into the high word: version 2.1 would be stored as 0x00020001.
    ExchangeVersion(exchange, MAKELONG(kQuorelleLibMinor, kQuorelleLibMajor));
    COleControl::DoPropExchange(exchange);
}

// Handles Tab and Enter here, before they are dispatched, so that they move through the dialog and
// confirm values. TRUE means the message is used up; everything else goes to the base class.
BOOL CQELResultCtrl::PreTranslateMessage(MSG* message)
{
    if (message == nullptr)
        return FALSE;
    if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST)
    {
        // The test covers the whole range of key messages, so the Tab character message, whose
        // wParam is also 9, takes this path too. A Tab that IsDialogMessageW doesn't want still
        // reaches the base class.
        if (message->wParam == VK_TAB)
        {
            if (::IsDialogMessageW(m_hWnd, message))
                return TRUE;
        }
        else if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
        {
            // Enter in one of the listed edits fires the same event as leaving the edit, with the
            // edit's id: with the focus in 7075 the container gets OnKillFocus(7075). The focus is
            // read after IsDialogMessageW has done its work.
            if (::IsDialogMessageW(m_hWnd, message) && HasDialogWindow())
            {
                const HWND focus = ::GetFocus();
                const auto* confirmed = std::find_if(
                    std::begin(kEnterConfirmsIds), std::end(kEnterConfirmsIds),
                    [&](int id) {
                        // GetDlgItem gives null for an id without a window. Without the null test,
                        // an Enter while no window has the focus would match such an id and
                        // confirm a value nobody edited.
                        return focus != nullptr && focus == ::GetDlgItem(m_paneDialog->m_hWnd, id);
                    });
                if (confirmed != std::end(kEnterConfirmsIds))
                    FireOnKillFocus(*confirmed);
            }
            // The key press is used up whether or not an edit was confirmed.
            return TRUE;
        }
    }
    return COleControl::PreTranslateMessage(message);
}

// Tells a usable dialog from three others: none made yet, one whose creation failed, and one whose
// window has already been destroyed although the object lives on until the destructor.
bool CQELResultCtrl::HasDialogWindow() const
{
    return m_paneDialog != nullptr && m_paneDialog->m_hWnd != nullptr &&
           ::IsWindow(m_paneDialog->m_hWnd);
}

LONG CQELResultCtrl::HandleOf(int id) const
{
    // A 0 means either that there is no dialog window or that the dialog has no control with this
    // id; callers can't tell the two apart.
    if (!HasDialogWindow())
        return 0;
    // The low 32 bits identify a window.
    return static_cast<LONG>(reinterpret_cast<INT_PTR>(::GetDlgItem(m_paneDialog->m_hWnd, id)));
}

LONG CQELResultCtrl::GetTreeHandle()
{
    return HandleOf(kTreeId);
}

LONG CQELResultCtrl::GetViewHandle()
{
    return 0;
}

LONG CQELResultCtrl::GetResultValHandle()
{
    return HandleOf(kResultValueId);
}

LONG CQELResultCtrl::GetResultBoxHandle()
{
    return HandleOf(kResultBoxId);
}

void CQELResultCtrl::SetResultView(LPCWSTR) {}

void CQELResultCtrl::ClearResultView()
{
    if (!HasDialogWindow())
        return;
    const HWND dialog = m_paneDialog->m_hWnd;
    // Deleting TVI_ROOT removes all items of the tree in one message.
    if (const HWND tree = ::GetDlgItem(dialog, kTreeId))
        ::SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    ::SetDlgItemTextW(dialog, kResultBoxId, L"");
    // Hiding and showing the link makes it paint afresh. It is visible afterwards, whatever it was
    // before.
    if (const HWND link = ::GetDlgItem(dialog, kColouredLogoLinkId))
    {
        ::ShowWindow(link, SW_HIDE);
        ::ShowWindow(link, SW_SHOW);
    }
}

LONG CQELResultCtrl::GetRunButtonHandle()
{
    return HandleOf(kRunButtonId);
}

// Switches the view and returns the handle of the control that goes with it. For the results view
// a processIndex of 0 gives the header, 7016, and any other value the status, 7065. An index out
// of range returns 0 and leaves the view as it was. The dialog reports back during ShowView, so
// GetActiveView already gives the new view when this returns.
LONG CQELResultCtrl::SetQelvaneView(LONG iViewIndex, LONG processIndex)
{
    if (!HasDialogWindow() || iViewIndex < PaneViewStart || iViewIndex > PaneViewOutdatedResults)
        return 0;
    m_paneDialog->ShowView(iViewIndex);
    switch (iViewIndex)
    {
    case PaneViewResults:
        return HandleOf(processIndex != 0 ? kResultStatusId : kHeaderId);
    case PaneViewOutdatedResults:
        return HandleOf(processIndex != 0 ? kPartModifiedId : kHeaderId);
    default:
        return HandleOf(kHeaderId);
    }
}

void CQELResultCtrl::UpdateViews(int view)
{
    // Opening the settings while they are already open would make them their own previous view, so
    // the start view is recorded instead. Going from results to settings records results; going
    // from settings to settings records start. The old active view has to be read before it is
    // overwritten below.
    m_previousView =
        view == PaneViewSettings && m_activeView == PaneViewSettings ? PaneViewStart : m_activeView;
    m_activeView = view;
}

LONG CQELResultCtrl::GetSettingBackButtonHandle()
{
    return HandleOf(kSettingsButtonId);
}

LONG CQELResultCtrl::GetPictureBoxHandle()
{
    return HandleOf(kPictureId);
}

LONG CQELResultCtrl::GetEditPartModHandle()
{
    return HandleOf(kPartModifiedId);
}

void CQELResultCtrl::GetActiveView(LONG* oActiveView)
{
    if (oActiveView != nullptr)
        *oActiveView = m_activeView;
}

void CQELResultCtrl::GetPreviousView(LONG* oPreviousView)
{
    if (oPreviousView != nullptr)
        *oPreviousView = m_previousView;
}

// The index is the control's id itself, not a position in the list. An id outside the list gives 0
// even if the dialog has that control, as with the logo link 7061.
LONG CQELResultCtrl::GetSettingParamHandle(LONG iParamIndex)
{
    if (iParamIndex < 1 || std::find(std::begin(kSettingParamIds), std::end(kSettingParamIds),
                                     iParamIndex) == std::end(kSettingParamIds))
        return 0;
    return HandleOf(iParamIndex);
}

void CQELResultCtrl::ActiveDocChangeNotify()
{
    if (HasDialogWindow())
        m_paneDialog->PlaceBelowPanel();
}

void CQELResultCtrl::OnBufferSwapNotify() {}

void CQELResultCtrl::AboutBox()
{
    // The library's own dialog, not the language module's.
    const HINSTANCE previous = AfxGetResourceHandle();
    // LoadLanguageModule made the language module the resource handle, where this dialog's
    // template would be looked up. The handle is put back afterwards, so that later icons and
    // texts come from the language module again.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    CDialog about(kAboutDialogId, this);
    about.DoModal();
    AfxSetResourceHandle(previous);
}

void CQELResultCtrl::FireOnRun()
{
    FireEvent(eventidOnRun, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnBuildRules()
{
    FireEvent(eventidOnBuildRules, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnClose()
{
    FireEvent(eventidOnClose, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnTreeSelectChange(LONGLONG treeItem)
{
    // FireEvent reads its variable arguments by the VTS list, so the list must match the widths of
    // the values and the entry in the event map. VTS_I8 takes the full 64 bits of the item.
    FireEvent(eventidOnTreeSelectChange, EVENT_PARAM(VTS_I8), treeItem);
}

void CQELResultCtrl::FireOnHelp()
{
    FireEvent(eventidOnHelp, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnDeltaChange(LONG id, BOOL increase)
{
    // The dialog passes the id of the edit that is to change, not that of the spin button pressed.
    FireEvent(eventidOnDeltaChange, EVENT_PARAM(VTS_I4 VTS_BOOL), id, increase);
}

void CQELResultCtrl::FireOnDisplayTooltip(LONGLONG treeItem)
{
    FireEvent(eventidOnDisplayTooltip, EVENT_PARAM(VTS_I8), treeItem);
}

void CQELResultCtrl::FireOnRemoveTooltip()
{
    FireEvent(eventidOnRemoveTooltip, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnKillFocus(LONG id)
{
    // Comes from two places: the dialog when an edit loses the focus, and PreTranslateMessage on
    // Enter. A container can therefore get it while the edit still has the focus, and again when
    // the person leaves it.
    FireEvent(eventidOnKillFocus, EVENT_PARAM(VTS_I4), id);
}

void CQELResultCtrl::FireOnRadioButtonClick(LONG id)
{
    FireEvent(eventidOnRadioButtonClick, EVENT_PARAM(VTS_I4), id);
}

void CQELResultCtrl::FireOnDisplayTooltip2(LONG id, BOOL settings)
{
    FireEvent(eventidOnDisplayTooltip2, EVENT_PARAM(VTS_I4 VTS_BOOL), id, settings);
}

void CQELResultCtrl::FireOnReset()
{
    FireEvent(eventidOnReset, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnClickedLinkLogo()
{
    FireEvent(eventidOnClickedLinkLogo, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireBeforeRMBMenuDisplay(LONGLONG treeItem, BOOL* noMenu, BOOL* showMenu,
                                              BOOL* greyZoom)
{
    // The flags travel as VARIANT_BOOL; a receiver's non-zero answer reads as TRUE.
    VARIANT_BOOL flags[3] = {VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE};
    // The flags are 16 bits wide and BOOL is 32, so the caller's pointers can't be handed to the
    // receiver directly. Without a receiver the flags keep VARIANT_FALSE and the caller reads
    // FALSE; a null pointer means that the caller doesn't want that answer.
    FireEvent(eventidBeforeRMBMenuDisplay, EVENT_PARAM(VTS_I8 VTS_PBOOL VTS_PBOOL VTS_PBOOL),
              treeItem, &flags[0], &flags[1], &flags[2]);
    BOOL* answers[3] = {noMenu, showMenu, greyZoom};
    for (int i = 0; i < 3; ++i)
        if (answers[i] != nullptr)
            *answers[i] = flags[i] != 0 ? TRUE : FALSE;
}

void CQELResultCtrl::FireOnZoomSelection(LONGLONG treeItem)
{
    FireEvent(eventidOnZoomSelection, EVENT_PARAM(VTS_I8), treeItem);
}

void CQELResultCtrl::FireOnRemoveTooltipIrrespectiveOfSelection()
{
    FireEvent(eventidOnRemoveTooltipIrrespectiveOfSelection, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnEdit()
{
    FireEvent(eventidOnEdit, EVENT_PARAM(VTS_NONE));
}

void CQELResultCtrl::FireOnOpenStelvik()
{
    FireEvent(eventidOnOpenStelvik, EVENT_PARAM(VTS_NONE));
}
