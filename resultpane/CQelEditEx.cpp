/*
 * Turns hovering over the edit box into a help request to the control. MFC's tooltip support calls
 * OnToolHitTest, which names m_tooltipId as the tool; the tooltip then asks for its text, and
 * OnToolTipText fires FireOnDisplayTooltip2 on the dialog's parent. SetTooltipId has to give a
 * nonzero id first, or the text request is left unhandled. ValidateText is separate from this
 * path.
 */
#include "CQelEditEx.h"

#include "PaneDialogOwner.h"

#include <string_view>

BEGIN_MESSAGE_MAP(CQelEditEx, CEdit)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

void CQelEditEx::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    EnableToolTips(TRUE);
}

// Anywhere over the field is its one tool, whose text is asked for when it shows.
INT_PTR CQelEditEx::OnToolHitTest(CPoint, TOOLINFOW* info) const
{
    info->hwnd = m_hWnd;
    info->uId = static_cast<UINT_PTR>(m_tooltipId);
    info->uFlags = 0;
    ::GetClientRect(m_hWnd, &info->rect);
    info->lpszText = LPSTR_TEXTCALLBACKW;
    return m_tooltipId;
}

// The field shows no tip of its own: it answers with an empty text and has the
// control fire the help request instead.
BOOL CQelEditEx::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    const UINT_PTR tool = header->idFrom;
    if (tool == 0 || tool != static_cast<UINT_PTR>(m_tooltipId))
        return FALSE;
    const bool wide = header->code == TTN_NEEDTEXTW;
    const UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(header)->uFlags
                            : reinterpret_cast<NMTTDISPINFOA*>(header)->uFlags;
    if ((flags & TTF_IDISHWND) && tool == reinterpret_cast<UINT_PTR>(m_hWnd))
        return FALSE;

    const HWND dialog = ::GetParent(m_hWnd);
    // FromHandlePermanent returns only an object already bound to the window, not a temporary
    // CWnd, so the cast sees the control's real type.
    CWnd* controlWindow = dialog ? FromHandlePermanent(::GetParent(dialog)) : nullptr;
    auto* control = dynamic_cast<PaneDialogOwner*>(controlWindow);
    if (!control)
        return TRUE;
    // The event may destroy the windows, so only the notification is used after it.
    control->FireOnDisplayTooltip2(m_tooltipId, TRUE);

    if (wide)
    {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        info->szText[0] = L'\0';
        info->lpszText = info->szText;
    }
    else
    {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        info->szText[0] = '\0';
        info->lpszText = info->szText;
    }
    *result = 0;
    return TRUE;
}

// Only the characters are checked, so 12.5 and 1.2.3 are both kept while 12a is replaced. Before
// any text has been kept, the replacement is empty.
void CQelEditEx::ValidateText()
{
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return;
    const std::wstring_view view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    if (view.find_first_not_of(L".0123456789") == std::wstring_view::npos)
        m_lastValidText = text;
    else
        SetWindowText(m_lastValidText);
}
