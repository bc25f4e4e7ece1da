/*
 * Moves and resizes a dialog's controls in two ways. From kWideWidth up, DoLayout shifts the
 * registered items by the change since m_savedRect and then re-flows the captions of both panels;
 * below it, only the captions and what follows them are re-flowed. Caption changes push later rows
 * through ShiftRowsBelow, after which PlaceBelowPanel fits the controls and frame under the panel
 * the radio buttons select. InitLayout must run before the first DoLayout that has items, and
 * items must be added while the dialog still has the size in m_savedRect.
 */
#include "CResize.h"

#include <algorithm>
#include <cwchar>

namespace
{
// Below this dialog width the panels take the narrow layout.
constexpr int kWideWidth = 195;
// The narrow layout's caption width, and the room a caption leaves in a wide pane.
constexpr int kNarrowLabelWidth = 170;
constexpr int kLabelMargin = 25;
constexpr int kLineHeight = 15;
constexpr int kRowShift = 15;
constexpr int kFrameMargin = 5;
constexpr int kMinimumFrameWidth = 190;
constexpr int kMaximumFrameWidth = 225;
constexpr UINT kUncentredId = 220;
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

constexpr UINT kTree = 6002;
constexpr UINT kProcessFrame = 7066;
constexpr UINT kPanelFrame = 7069;
constexpr UINT kResetButton = 7099;
constexpr UINT kSheetMetalRadio = 7097;
constexpr UINT kMouldingRadio = 7151;
constexpr UINT kHoleSizeLabel = 7133;
constexpr UINT kHoleSizeLine = 7127;
constexpr UINT kHoleSizeButton = 7131;
constexpr UINT kLastMachiningEdit = 7087;
constexpr UINT kLastSheetMetalEdit = 7122;
constexpr UINT kLastMouldingEdit = 7155;

int clampFrameWidth(int width)
{
    return std::clamp(width, kMinimumFrameWidth, kMaximumFrameWidth);
}

bool isButton(HWND window)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return _wcsicmp(name, L"Button") == 0;
}
} // namespace

// The width tables give the room a caption wants, the line tables how many lines it has at that
// width. The row lists run down the panel: a caption's wrap moves every id listed after it, so a
// new control belongs at its place in that order.
CResize::CResize(CWnd* dialog, UINT flags)
    : m_machiningWidths{{7070, 171}, {7071, 209}, {7076, 192}, {7079, 207},
                        {7082, 186}, {7085, 195}, {7096, 219}},
      m_sheetMetalWidths{{7098, 193}, {7100, 205}, {7101, 205},
                         {7102, 200}, {7119, 200}, {7120, 165}},
      m_machiningLines{{7070, 1}, {7071, 1}, {7076, 1}, {7079, 1}, {7082, 1}, {7085, 1}, {7096, 1}},
      m_sheetMetalLines{{7098, 1}, {7100, 2}, {7101, 2}, {7102, 2}, {7119, 2}, {7120, 1}},
      m_machiningRows{7070, 7135, 7072, 7073, 7071, 7074, 7075, 7088, 7076, 7077,
                      7078, 7089, 7079, 7080, 7081, 7090, 7096, 7093, 7094, 7095,
                      7082, 7083, 7084, 7091, 7085, 7086, 7087, 7092},
      m_sheetMetalRows{7098, 7110, 7111, 7112, 7100, 7107, 7108, 7109, 7101, 7104, 7105, 7106,
                       7102, 7113, 7114, 7115, 7119, 7116, 7117, 7118, 7120, 7103, 7122, 7125},
      m_dialog(dialog), m_flags(flags)
{
}

CResize::~CResize()
{
    for (CItem* item : m_items)
    {
        if (item->ownsWindow)
        {
            // A CWnd destructor destroys the window it still holds, so wrappers made by AddItem
            // let go of the control first.
            item->window->Detach();
            delete item->window;
        }
        delete item;
    }
}

void CResize::AddItem(UINT id, const AnchorFactors& factors, BOOL centred)
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    {
        CItem& existing = **it;
        if (existing.window->m_hWnd &&
            ::GetDlgCtrlID(existing.window->m_hWnd) == static_cast<int>(id))
        {
            existing.factors.left += factors.left;
            existing.factors.top += factors.top;
            existing.factors.right += factors.right;
            existing.factors.bottom += factors.bottom;
            return;
        }
    }
    const HWND control = ::GetDlgItem(m_dialog->m_hWnd, static_cast<int>(id));
    if (!control)
        return;
    auto* item = new CItem;
    item->window = CWnd::FromHandlePermanent(control);
    // The item keeps its pointer as long as the engine lives, and a temporary CWnd from MFC may be
    // gone after idle time, so a control without a permanent object gets one here.
    if (!item->window)
    {
        item->window = new CWnd;
        item->window->Attach(control);
        item->ownsWindow = 1;
    }
    const CRect rect = ClientRectOf(item->window);
    item->left = static_cast<float>(rect.left);
    item->top = static_cast<float>(rect.top);
    item->right = static_cast<float>(rect.right);
    item->bottom = static_cast<float>(rect.bottom);
    item->factors = factors;
    item->centred = centred;
    m_items.push_back(item);

    // Option buttons and frames without a tab stop let the dialog's background show.
    if (!(m_flags & kOpaqueButtons) && isButton(control))
    {
        const DWORD style = item->window->GetStyle();
        // Zero in the low type bits is a plain push button, which keeps its opaque background.
        if ((style & 7) && !(style & WS_TABSTOP))
        {
            item->window->ModifyStyleEx(0, WS_EX_TRANSPARENT);
            ::SetWindowPos(control, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                               SWP_FRAMECHANGED);
        }
    }
}

void CResize::InitLayout()
{
    m_dialog->GetWindowRect(&m_savedRect);
    if (!(m_flags & kNoMinimumSize))
        m_minimumTracking = CSize(m_savedRect.Width(), m_savedRect.Height());
    if (!(m_flags & kNoClipChildren))
        m_dialog->ModifyStyle(0, WS_CLIPCHILDREN);
}

// Zero in a tracking size means no limit of that kind, so the value already in info stays. Without
// a saved rectangle, as before InitLayout, the fixed-size flags have no effect.
void CResize::FillMinMaxInfo(MINMAXINFO* info) const
{
    if (!m_savedRect.IsRectNull())
    {
        if (m_flags & kFixedWidth)
            info->ptMaxSize.x = info->ptMaxTrackSize.x = m_savedRect.Width();
        if (m_flags & kFixedHeight)
            info->ptMaxSize.y = info->ptMaxTrackSize.y = m_savedRect.Height();
    }
    if (m_minimumTracking.cx)
        info->ptMinTrackSize.x = m_minimumTracking.cx;
    if (m_minimumTracking.cy)
        info->ptMinTrackSize.y = m_minimumTracking.cy;
    if (m_maximumTracking.cx)
        info->ptMaxTrackSize.x = m_maximumTracking.cx;
    if (m_maximumTracking.cy)
        info->ptMaxTrackSize.y = m_maximumTracking.cy;
}

void CResize::DoLayout()
{
    if (m_items.empty())
        return;
    CRect current;
    m_dialog->GetWindowRect(&current);
    if (current.Width() >= kWideWidth)
    {
        const int dx = current.Width() - m_savedRect.Width();
        const int dy = current.Height() - m_savedRect.Height();
        const float halfOld = static_cast<float>(m_savedRect.Width() / 2.0);
        const float halfNew = static_cast<float>(current.Width() / 2.0);
        for (CItem* item : m_items)
            MoveItem(*item, dx, dy, halfOld, halfNew);
        // The narrow layout leaves this rectangle alone, so the next wide pass moves items by the
        // difference from the last wide size, not from the narrow one.
        m_savedRect = current;
        WrapLabels(m_machiningWidths, m_machiningLines, m_machiningRows);
        WrapLabels(m_sheetMetalWidths, m_sheetMetalLines, m_sheetMetalRows);
        return;
    }
    NarrowLabels(m_machiningWidths, m_machiningRows);
    NarrowLabels(m_sheetMetalWidths, m_sheetMetalRows);
    PlaceBelowPanel();
}

// Captions become at most 170 wide: 7120 needs 167 and keeps one line, 7070 needs 173 and gets
// two.
void CResize::NarrowLabels(const WidthTable& widths, const RowList& rows)
{
    for (const auto& [id, width] : widths)
    {
        CWnd* label = Control(id);
        if (!label)
            continue;
        const int need = width + 2;
        if (need <= kNarrowLabelWidth)
        {
            SizeControl(label, need, kLineHeight);
            continue;
        }
        const int before = ClientRectOf(label).Height();
        SizeControl(label, kNarrowLabelWidth, 2 * kLineHeight);
        // Only a caption that was one line high pushes the rows, so repeated narrow passes do not
        // move them again. The 3 pixels of slack accept heights slightly over 15.
        if (before <= kLineHeight + 3)
            ShiftRowsBelow(id, +1, rows);
    }
}

// Works from the stored rectangle, not the window's present one. Its edges are floats so that
// fractions add up: with a factor of 0.5 and two changes of 1, a left edge of 10 becomes 10.5 and
// then 11, where whole numbers would stay at 10.
void CResize::MoveItem(CItem& item, int dx, int dy, float halfOld, float halfNew)
{
    const HWND window = item.window->m_hWnd;
    const bool exists = window && ::IsWindow(window);
    const UINT id = exists ? static_cast<UINT>(::GetDlgCtrlID(window)) : 0;
    const bool flatButton = exists && isButton(window) && (item.window->GetStyle() & 0x8000);
    float left = item.left;
    float top = item.top;
    float right = item.right;
    float bottom = item.bottom;
    // Flat buttons and centred items keep their width, and a factor of exactly 1 ties them to the
    // dialog's middle. Going from 200 to 240 wide, the halves are 100 and 120, so with left at 1
    // an item from 60 to 90 moves to 80 to 110. With right also 1 the second step starts from
    // there and gives 100 to 130, the full change; other factors cause no sideways move.
    if ((flatButton || item.centred) && id != kUncentredId)
    {
        const float width = right - left;
        if (item.factors.left == 1.0f)
        {
            right = halfNew - (halfOld - right);
            left = right - width;
        }
        if (item.factors.right == 1.0f)
        {
            left = halfNew + (left - halfOld);
            right = left + width;
        }
    }
    else
    {
        left += static_cast<float>(dx) * item.factors.left;
        right += static_cast<float>(dx) * item.factors.right;
    }
    top += static_cast<float>(dy) * item.factors.top;
    bottom += static_cast<float>(dy) * item.factors.bottom;
    if (left == item.left && top == item.top && right == item.right && bottom == item.bottom)
        return;
    item.left = left;
    item.top = top;
    item.right = right;
    item.bottom = bottom;
    if (exists)
        ::MoveWindow(window, static_cast<int>(left), static_cast<int>(top),
                     static_cast<int>(right - left), static_cast<int>(bottom - top), TRUE);
}

// A caption gets its full width when it fits and otherwise, above 170, the available width on two
// lines. Caption 7071 needs 211: a 240 pixel pane leaves 215, so it is 211 by 15; a 230 pixel pane
// leaves 205, so it is 205 by 30. When the room equals the need, or is too small and not above
// 170, the caption stays as it is.
void CResize::WrapLabels(const WidthTable& widths, const WidthTable& lines, const RowList& rows)
{
    const int available = WindowSize().cx - kLabelMargin;
    for (const auto& [id, width] : widths)
    {
        CWnd* label = Control(id);
        if (!label)
            continue;
        const int before = ClientRectOf(label).Height();
        const int need = width + 2;
        const auto found = lines.find(id);
        const int count = found != lines.end() ? found->second : 1;
        if (available > need)
        {
            SizeControl(label, need, count * kLineHeight);
            // Rows move back up only if the caption was taller than it now is, so a second pass at
            // the same size shifts nothing. A caption listed with two lines is 30 high in either
            // case and, once sized, pushes no rows.
            if (before > count * kLineHeight + 3)
                ShiftRowsBelow(id, -1, rows);
        }
        else if (available > kNarrowLabelWidth && available < need)
        {
            SizeControl(label, available, 2 * kLineHeight);
            if (before < 2 * kLineHeight - 3)
                ShiftRowsBelow(id, +1, rows);
        }
    }
    // Must follow the loop, since it measures from edits that the shifts may have moved.
    PlaceBelowPanel();
    const int frameWidth = clampFrameWidth(WindowSize().cx - kFrameMargin);
    if (CWnd* tree = Control(kTree))
        SizeControl(tree, frameWidth, ClientRectOf(tree).Height());
    SizeFrame(kPanelFrame, 0);
    SizeFrame(kProcessFrame, 0);
}

// Only the sign of direction counts, so each call moves the rows one 15 pixel step. A caption that
// is not in the list, or is last in it, leaves the frames unchanged too.
void CResize::ShiftRowsBelow(UINT label, int direction, const RowList& rows)
{
    direction = (direction > 0) - (direction < 0);
    if (direction == 0)
        return;
    const auto found = std::find(rows.begin(), rows.end(), label);
    if (found == rows.end() || found + 1 == rows.end())
        return;
    for (auto it = found + 1; it != rows.end(); ++it)
    {
        CWnd* control = Control(*it);
        if (!control)
            continue;
        const CRect rect = ClientRectOf(control);
        control->MoveWindow(rect.left, rect.top + direction * kRowShift, rect.Width(),
                            rect.Height(), TRUE);
        control->RedrawWindow(nullptr, nullptr, kRedrawNow);
    }
    SizeFrame(kPanelFrame, direction * kRowShift);
    SizeFrame(kProcessFrame, 0);
}

// Finds the last edit of the active panel from the radio buttons: sheet metal wins if checked,
// then moulding, and with neither checked the machining panel counts. If the dialog has neither
// button, nothing is moved.
void CResize::PlaceBelowPanel()
{
    if (!m_dialog->m_hWnd || !::IsWindow(m_dialog->m_hWnd))
        return;
    CWnd* sheetMetal = Control(kSheetMetalRadio);
    CWnd* moulding = Control(kMouldingRadio);
    if (!sheetMetal && !moulding)
        return;
    const bool sheetMetalActive = sheetMetal && sheetMetal->SendMessage(BM_GETCHECK);
    const bool mouldingActive = !sheetMetalActive && moulding && moulding->SendMessage(BM_GETCHECK);
    CWnd* lastEdit = Control(sheetMetalActive ? kLastSheetMetalEdit
                             : mouldingActive ? kLastMouldingEdit
                                              : kLastMachiningEdit);
    if (!lastEdit)
        return;
    const CPoint origin = ClientRectOf(lastEdit).TopLeft();
    const struct
    {
        UINT id;
        int dx;
        int dy;
    } placements[] = {
        {kHoleSizeLabel, -30, 25}, {kHoleSizeLine, -25, 35}, {kHoleSizeButton, 10, 50}};
    // With the last edit at 100, 300 the label goes to 70, 325, the line to 75, 335 and the button
    // to 110, 350.
    for (const auto& placement : placements)
    {
        if (CWnd* control = Control(placement.id))
        {
            const CRect rect = ClientRectOf(control);
            control->MoveWindow(origin.x + placement.dx, origin.y + placement.dy, rect.Width(),
                                rect.Height(), TRUE);
        }
    }

    CWnd* frame = Control(kPanelFrame);
    if (!frame)
        return;
    // The label has just been placed, so its bottom is current. Both rectangles are in screen
    // coordinates and only their difference is used: a frame top of 100 and a bottom of 340 give a
    // height of 247.
    if (CWnd* last = Control(mouldingActive ? kLastMouldingEdit : kHoleSizeLabel))
    {
        CRect frameWindow;
        CRect lastWindow;
        frame->GetWindowRect(&frameWindow);
        last->GetWindowRect(&lastWindow);
        const CRect rect = ClientRectOf(frame);
        frame->MoveWindow(rect.left, rect.top, rect.Width(),
                          lastWindow.bottom - frameWindow.top + 7, TRUE);
    }
    if (CWnd* reset = Control(kResetButton))
    {
        const CRect rect = ClientRectOf(reset);
        reset->MoveWindow(rect.left, ClientRectOf(frame).bottom + 15, rect.Width(), rect.Height(),
                          TRUE);
    }
}

// GetDlgItem may return a temporary CWnd, so callers use the pointer at once and do not store it.
CWnd* CResize::Control(UINT id) const
{
    if (!m_dialog->m_hWnd)
        return nullptr;
    return m_dialog->GetDlgItem(static_cast<int>(id));
}

CRect CResize::ClientRectOf(CWnd* control) const
{
    CRect rect;
    control->GetWindowRect(&rect);
    m_dialog->ScreenToClient(&rect);
    return rect;
}

CSize CResize::WindowSize() const
{
    CRect rect;
    m_dialog->GetWindowRect(&rect);
    return rect.Size();
}

void CResize::SizeControl(CWnd* control, int width, int height) const
{
    const CRect rect = ClientRectOf(control);
    control->MoveWindow(rect.left, rect.top, width, height, TRUE);
    control->RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CResize::SizeFrame(UINT id, int heightChange) const
{
    if (CWnd* frame = Control(id))
        SizeControl(frame, clampFrameWidth(WindowSize().cx - kFrameMargin),
                    ClientRectOf(frame).Height() + heightChange);
}
