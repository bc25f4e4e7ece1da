/*
 * Makes a static control behave as a link. PreSubclassWindow prepares font, cursor and tooltip
 * when the window is attached; after that the mouse handlers set m_hover and m_visited, and
 * CtlColor picks the text colour from them at each paint. A click first tells the pane's control,
 * then either messages the parent or opens the address.
 */
#include "CHyperLink.h"

#include "CQELResultDialog.h"

#include <shellapi.h>

namespace
{
constexpr UINT kHelperHandCursor = 106;
constexpr UINT kLinkCursor = 7136;
constexpr UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
} // namespace

// Windows sends the colour request and the click to the parent window; the reflect entries bring
// them back to the control itself.
BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CHyperLink::CHyperLink(CQELResultDialog* ownerDialog) : m_ownerDialog(ownerDialog) {}

CHyperLink::~CHyperLink()
{
    // The cursor is a copy made by CopyIcon in LoadLinkCursor, so this object owns it.
    if (m_linkCursor)
        DestroyIcon(m_linkCursor);
}

void CHyperLink::SetLinkText(const CString& text)
{
    m_linkText = text;
    if (m_hWnd)
        SetWindowText(text);
}

void CHyperLink::SetTooltipText(const CString& text)
{
    // The text is not kept: a call made while tooltips are disabled, as they are at first, or
    // before the tooltip window exists has no effect.
    if (m_tooltipTextEnabled && m_tooltip.GetSafeHwnd())
        m_tooltip.UpdateTipText(text, this, kToolId);
}

void CHyperLink::SetTooltipBkColour(COLORREF colour)
{
    m_tooltip.SendMessage(TTM_SETTIPBKCOLOR, colour);
}

void CHyperLink::SetTooltipTextColour(COLORREF colour)
{
    m_tooltip.SendMessage(TTM_SETTIPTEXTCOLOR, colour);
}

void CHyperLink::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control sends no STN_CLICKED, and OnClicked would not run.
    ModifyStyle(0, SS_NOTIFY);

    if (CFont* font = GetFont())
    {
        // Starts from the control's present font, so face and size stay and only the underline is
        // added. The new font is a member because the window uses it without owning it.
        LOGFONTW logFont{};
        font->GetLogFont(&logFont);
        logFont.lfUnderline = TRUE;
        if (m_underlineFont.CreateFontIndirect(&logFont))
            SetFont(&m_underlineFont, TRUE);
    }

    LoadLinkCursor();
    CStatic::PreSubclassWindow();

    if (m_tooltip.Create(this, TTS_ALWAYSTIP))
    {
        CRect client;
        GetClientRect(&client);
        m_tooltip.AddTool(this, L"", &client, kToolId);
        m_tooltip.ShowWindow(SW_HIDE);
    }
}

// The hand cursor of the system's help program when it is there, else the pane's
// own link cursor.
void CHyperLink::LoadLinkCursor()
{
    wchar_t windows[MAX_PATH]{};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const CString helperPath = CString(windows) + L"/Winhlp32.exe";
    const HMODULE helper = LoadLibraryW(helperPath);
    if (helper)
    {
        // Copied because the loaded cursor belongs to the module, which is freed below.
        if (const HCURSOR hand = LoadCursorW(helper, MAKEINTRESOURCEW(kHelperHandCursor)))
            m_linkCursor = CopyIcon(hand);
    }
    if (!m_linkCursor)
    {
        if (const HCURSOR own = LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kLinkCursor)))
            m_linkCursor = CopyIcon(own);
    }
    SendMessage(STM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(m_linkCursor));
    if (helper)
        FreeLibrary(helper);
}

BOOL CHyperLink::PreTranslateMessage(MSG* message)
{
    // The tooltip sees the mouse only through the messages relayed to it here.
    if (m_tooltip.GetSafeHwnd())
        m_tooltip.RelayEvent(message);
    return CStatic::PreTranslateMessage(message);
}

HBRUSH CHyperLink::CtlColor(CDC* dc, UINT)
{
    // Visited wins over hover, so a clicked link keeps its visited colour under the mouse.
    dc->SetTextColor(m_visited ? m_visitedColour : m_hover ? m_hoverColour : m_unvisitedColour);
    dc->SetBkMode(TRANSPARENT);
    // The empty brush and the transparent mode leave the background as it is. A stock brush need
    // not be deleted.
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

BOOL CHyperLink::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (!m_linkCursor)
        return CStatic::OnSetCursor(window, hitTest, message);
    ::SetCursor(m_linkCursor);
    return TRUE;
}

// The link holds the mouse while it is over it, so that it hears the mouse leave.
void CHyperLink::OnMouseMove(UINT flags, CPoint point)
{
    CStatic::OnMouseMove(flags, point);
    if (!m_hover)
    {
        m_hover = true;
        RedrawLink();
        SetCapture();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Under capture the point can lie outside the control. PtInRect leaves out the right and
    // bottom edges: in a client area 100 wide, x = 99 is inside and x = 100 ends the hover.
    if (!client.PtInRect(point))
    {
        m_hover = false;
        ReleaseCapture();
        RedrawLink();
    }
}

void CHyperLink::RedrawLink()
{
    RedrawWindow(nullptr, nullptr, kRedrawFlags);
}

// The address opens minimised.
void CHyperLink::GotoURL(const CString& address)
{
    ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOWMINIMIZED);
}

void CHyperLink::OnClicked()
{
    if (m_ownerDialog)
    {
        if (PaneDialogOwner* control = m_ownerDialog->GetOwnerControl())
            control->FireOnClickedLinkLogo();
    }
    // SendMessage waits, so the parent has handled the click before the link turns visited.
    if (m_notifyParent)
        GetParent()->SendMessage(kClickedMessage, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    else
        GotoURL(m_url);
    // Nothing in this class sets the flag back.
    m_visited = true;
    Invalidate(TRUE);
}
