/*
 * Switches the pane between its views by showing and hiding fixed groups of child controls,
 * reports the person's actions to the owner, and scrolls content of a fixed size inside a pane
 * that can be smaller. OnInitDialog records the content size on which the scroll arithmetic rests
 * and sets up the controls for the start view. ShowView then drives the display: it tells the
 * owner about the new view and keeps it in m_view, which decides whether painting adds the start
 * box. Actions travel outwards only, and the container answers them by calling back through the
 * control.
 */
#include "CQELResultDialog.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
// A COLORREF holds blue, green and red from the high byte down: 0xFF0000 is pure blue, 0x0000FF
// pure red, and this background is red 225, green 228, blue 235.
constexpr COLORREF kBackgroundColour = 0xEBE4E1;
constexpr COLORREF kEditColour = 0xFFFFFF;
constexpr COLORREF kLinkColour = 0x5AF0FF;
constexpr COLORREF kStartBoxColour = 0x5CF1FF;
constexpr UINT kOutdatedBitmap = 228;
constexpr COLORREF kTextColour = 0x000000;
constexpr COLORREF kStandardsLinkTextColour = 0xFF0000;
constexpr COLORREF kStartBoxFrameColour = 0x141414;
constexpr UINT kStartMessage = 79;
constexpr wchar_t kMakerAddress[] = L"https://qelvane.example/";
constexpr COLORREF kColouredLinkUnvisited = 0x0000FF;
constexpr COLORREF kColouredLinkHover = 0xFF0000;
constexpr COLORREF kColouredLinkVisited = 0x960A64;

constexpr int kResultValue = 201;
constexpr int kResultText = 203;
constexpr int kPicture = 222;
constexpr int kTree = 6002;
constexpr int kResultBox = 6009;
constexpr int kPartModified = 7007;
constexpr int kHeader = 7016;
constexpr int kLogoLink = 7061;
constexpr int kColouredLogoLink = 7062;
constexpr int kResultStatus = 7065;
constexpr int kProcessFrame = 7066;
constexpr int kMilled = 7067;
constexpr int kTurned = 7068;
constexpr int kSheetMetal = 7097;
constexpr int kMoulded = 7151;
constexpr int kPanelFrame = 7069;
constexpr int kResetButton = 7099;
constexpr int kStandardsLink = 7150;
constexpr int kRunButton = 204;
constexpr int kCloseButton = 206;
constexpr int kHelpButton = 207;
constexpr int kSettingsButton = 218;

// Each spin button with the edit it steps and its upper bound, in the order of
// binding and of initialisation.
struct SpinRow
{
    int spin;
    int edit;
    // 32767 is the greatest value a short can hold; three rows use it as their bound.
    short upper;
};
// The row order differs from that of kNumericEdits: row 4 pairs spin 7091 with edit 7084, while
// entry 4 of the other table is 7094. The same index in m_spins and m_numericEdits therefore
// doesn't mean a matching pair; go through the row's edit id.
constexpr SpinRow kSpinRows[CQELResultDialog::kSpinCount] = {
    {7073, 7072, 100},   {7088, 7075, 100},   {7089, 7078, 32767}, {7090, 7081, 100},
    {7091, 7084, 32767}, {7092, 7087, 32767}, {7095, 7094, 100},   {7106, 7105, 100},
    {7109, 7108, 100},   {7112, 7111, 100},   {7115, 7114, 100},   {7118, 7117, 100},
    {7125, 7122, 100},   {7158, 7154, 100},   {7159, 7155, 100}};

// The parameter edits, machining, sheet metal, moulding, in the order of binding.
constexpr int kNumericEdits[CQELResultDialog::kSpinCount] = {
    7072, 7075, 7078, 7081, 7094, 7084, 7087, 7111, 7108, 7105, 7114, 7117, 7122, 7154, 7155};

// The bound labels: sheet-metal captions, sheet-metal and moulding unit labels and
// moulding captions, moulding unit labels, in the order of binding.
constexpr int kLabels[CQELResultDialog::kLabelCount] = {
    7098, 7100, 7101, 7102, 7119, 7120, 7110, 7107, 7104, 7113, 7116, 7103, 7152, 7153, 7156, 7157};

// The controls the layout engine keeps, in the order of registration.
constexpr int kLayoutItems[] = {
    201,  204,  218,  206,  207,  7099, 7131, 6002, 203,  6009, 7133, 6011, 7016, 7065, 222,
    7007, 7062, 7061, 7066, 7067, 7068, 7097, 7151, 7069, 7070, 7135, 7072, 7071, 7074, 7075,
    7076, 7077, 7078, 7079, 7080, 7081, 7082, 7083, 7084, 7085, 7086, 7087, 7096, 7093, 7094,
    7098, 7110, 7111, 7100, 7107, 7108, 7101, 7104, 7105, 7119, 7116, 7117, 7102, 7113, 7114,
    7120, 7103, 7122, 7152, 7156, 7154, 7153, 7157, 7155, 7127, 7073, 7088, 7089, 7090, 7091,
    7092, 7095, 7106, 7109, 7112, 7115, 7118, 7125, 7158, 7159};
// Stops the build when an entry is lost or added by accident; a deliberate change needs the new
// count here. The standards link 7150 isn't in the list, because DrawStartBox places it.
static_assert(std::size(kLayoutItems) == 85);
// The standard hole-size line, which belongs to the machining and sheet-metal panels.
constexpr int kHoleSizeLabel = 7133;
constexpr int kHoleSizeLine = 7127;
constexpr int kHoleSizeButton = 7131;

// Null means that the id is no spin button. OnVScroll relies on this to tell spin buttons from
// other scrolling controls.
const SpinRow* spinRowOf(int spin)
{
    const auto found = std::find_if(std::begin(kSpinRows), std::end(kSpinRows),
                                    [spin](const SpinRow& row) { return row.spin == spin; });
    return found != std::end(kSpinRows) ? found : nullptr;
}

bool isNumericEdit(int id)
{
    return std::find(std::begin(kNumericEdits), std::end(kNumericEdits), id) !=
           std::end(kNumericEdits);
}

// A step of the scroll bars and the wheel: the quotient when it is 6 or more, else 5.
int stepOf(int range, int divisor)
{
    // A range of 200 gives 10 for a line (divisor 20) and 20 for a page (divisor 10); a range of
    // 100 gives 5 for a line. A zero or negative range also gives 5, so callers have to cut the
    // step to the distance that is left.
    const int quotient = range / divisor;
    return quotient >= 6 ? quotient : 5;
}
} // namespace

// The wide ranges for lost focus and spin presses also take in ids of other controls, which the
// handlers filter out through the tables. The process buttons use ranges of a single id because
// that form passes the id to the shared handler.
BEGIN_MESSAGE_MAP(CQELResultDialog, CResizeDialog)
ON_BN_CLICKED(kRunButton, OnClickedRun)
ON_BN_CLICKED(kCloseButton, OnClickedClose)
ON_BN_CLICKED(kHelpButton, OnClickedHelp)
ON_BN_CLICKED(kSettingsButton, OnClickedSettings)
ON_BN_CLICKED(kHoleSizeButton, OnClickedHoleSizes)
ON_BN_CLICKED(kResetButton, OnClickedReset)
ON_CONTROL_RANGE(BN_CLICKED, kMilled, kMilled, OnClickedProcess)
ON_CONTROL_RANGE(BN_CLICKED, kTurned, kTurned, OnClickedProcess)
ON_CONTROL_RANGE(BN_CLICKED, kSheetMetal, kSheetMetal, OnClickedProcess)
ON_CONTROL_RANGE(BN_CLICKED, kMoulded, kMoulded, OnClickedProcess)
ON_CONTROL_RANGE(EN_KILLFOCUS, 7072, 7155, OnParameterKillFocus)
ON_NOTIFY_RANGE(UDN_DELTAPOS, 7073, 7159, OnSpinDeltaPos)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_WM_CONTEXTMENU()
ON_WM_CTLCOLOR()
ON_WM_PAINT()
END_MESSAGE_MAP()

CQELResultDialog::CQELResultDialog(PaneDialogOwner* owner)
    : CResizeDialog(kTemplateId, nullptr, 0), m_owner(owner), m_tree(owner),
      m_colouredLogoLink(this), m_standardsLink(this), m_logoLink(this)
{
}

CQELResultDialog::~CQELResultDialog() = default;

void CQELResultDialog::DoDataExchange(CDataExchange* dx)
{
    CResizeDialog::DoDataExchange(dx);
    // DDX_Control attaches the object to its window on the first exchange and leaves an attached
    // one alone on later ones.
    const auto bind = [dx](int id, CWnd& control) { DDX_Control(dx, id, control); };
    bind(kTree, m_tree);
    bind(kResultValue, m_resultValue);
    bind(kResultBox, m_resultBox);
    bind(204, m_runButton);
    bind(kPicture, m_picture);
    bind(kPartModified, m_partModified);
    bind(kColouredLogoLink, m_colouredLogoLink);
    bind(218, m_settingsButton);
    bind(kStandardsLink, m_standardsLink);
    bind(206, m_closeButton);
    bind(207, m_helpButton);
    bind(kLogoLink, m_logoLink);
    bind(kHeader, m_header);
    bind(kResultStatus, m_resultStatus);
    bind(kResultText, m_resultText);
    const int radios[] = {kMilled, kTurned, kSheetMetal, kMoulded};
    for (int i = 0; i < 4; ++i)
        bind(radios[i], m_processRadios[i]);
    // The arrays are bound in slices to keep the binding order, and together the slices must cover
    // each index once: spins 0 to 6 and from 7 on, edits 0 to 6, 7 to 12 and from 13 on, labels 0
    // to 5, 6 to 13 and from 14 on.
    for (int i = 0; i < 7; ++i)
        bind(kSpinRows[i].spin, m_spins[i]);
    for (int i = 0; i < 7; ++i)
        bind(kNumericEdits[i], m_numericEdits[i]);
    bind(kResetButton, m_resetButton);
    for (int i = 7; i < kSpinCount; ++i)
        bind(kSpinRows[i].spin, m_spins[i]);
    for (int i = 0; i < 6; ++i)
        bind(kLabels[i], m_labels[i]);
    for (int i = 7; i < 13; ++i)
        bind(kNumericEdits[i], m_numericEdits[i]);
    for (int i = 6; i < 14; ++i)
        bind(kLabels[i], m_labels[i]);
    for (int i = 13; i < kSpinCount; ++i)
        bind(kNumericEdits[i], m_numericEdits[i]);
    for (int i = 14; i < kLabelCount; ++i)
        bind(kLabels[i], m_labels[i]);
}

BOOL CQELResultDialog::OnInitDialog()
{
    // Has to come first: MFC's initialisation runs DoDataExchange, and the member controls used
    // below have no windows before that.
    CResizeDialog::OnInitDialog();

    // The brushes are members because OnCtlColor hands out their handles and Windows paints with
    // them after that handler has returned.
    m_backgroundBrush.CreateSolidBrush(kBackgroundColour);
    m_editBrush.CreateSolidBrush(kEditColour);
    m_linkBrush.CreateSolidBrush(kLinkColour);
    m_startBoxColour = kStartBoxColour;

    // Only the width and height are used later, as the size of the content to scroll. They have to
    // be taken before the pane resizes the dialog.
    GetWindowRect(&m_contentRect);
    m_verticalScroll = 0;
    m_horizontalScroll = 0;

    for (const int id : kLayoutItems)
        AddItem(static_cast<UINT>(id), AnchorFactors{}, id == kHeader);

    InitSpinButtons(TRUE);
    SelectDefaultProcess();

    // Its width is the reference from which DrawStartBox works out how much wider the pane has
    // become.
    GetWindowRect(&m_startBoxRect);
    ScreenToClient(&m_startBoxRect);

    // A static control shows the bitmap without owning it, so the member has to keep it alive. If
    // loading fails, the picture control is left as the template made it.
    if (m_outdatedBitmap.LoadBitmap(kOutdatedBitmap))
        m_picture.SetBitmap(m_outdatedBitmap);

    ShowControls({kPicture, kPartModified, kResetButton}, FALSE);
    // Nothing in this class enables the button again; the container can reach it through
    // GetRunButtonHandle.
    m_runButton.EnableWindow(FALSE);
    ShowControl(kHeader, TRUE);
    ShowControls({kResultStatus, kTree, kResultText, kResultValue, kResultBox}, FALSE);
    ShowControl(kStandardsLink, TRUE);
    m_logoLink.SetURL(kMakerAddress);
    m_colouredLogoLink.SetURL(kMakerAddress);
    m_colouredLogoLink.SetUnvisitedColour(kColouredLinkUnvisited);
    m_colouredLogoLink.SetHoverColour(kColouredLinkHover);
    m_colouredLogoLink.SetVisitedColour(kColouredLinkVisited);
    ShowControl(kColouredLogoLink, TRUE);

    for (int i = 0; i < kSpinCount; ++i)
        m_numericEdits[i].SetTooltipId(kNumericEdits[i]);

    // Set at the end because size messages can arrive while the dialog is still being made; OnSize
    // leaves the link alone until then.
    m_initialised = 1;
    return TRUE;
}

void CQELResultDialog::ShowView(int view)
{
    // A view out of range changes nothing, and the owner isn't told.
    if (!m_hWnd || view < PaneViewStart || view > PaneViewOutdatedResults)
        return;
    // Has to precede the redraw in the branches below, which paints at once: OnPaint reads this
    // member and would draw the start box again over the new view.
    m_view = view;
    // The start and settings views hide this whole group. The results views bring back only part
    // of it: the result text, value and box aren't shown again by this method.
    const std::initializer_list<int> resultControls = {
        kResultStatus, kPartModified, kPicture, kTree, kResultText, kResultValue, kResultBox};
    switch (view)
    {
    case PaneViewStart:
        ShowControls(resultControls, FALSE);
        UpdateOwnerViews(view);
        ShowMachiningPanel(FALSE);
        ShowSheetMetalPanel(FALSE);
        ShowMouldingPanel(FALSE);
        ShowParameterPanels(FALSE, view);
        ShowControl(kHeader, TRUE);
        ShowControl(kStandardsLink, TRUE);
        break;
    case PaneViewSettings:
        RedrawPanelFrames();
        ShowControls(resultControls, FALSE);
        UpdateOwnerViews(view);
        ShowControl(kHeader, TRUE);
        // Shows the frames and process buttons, then the one panel that belongs to the checked
        // process.
        ShowParameterPanels(TRUE, view);
        ShowControl(kStandardsLink, FALSE);
        break;
    case PaneViewResults:
        UpdateOwnerViews(view);
        RedrawPanelFrames();
        ShowControls({kPartModified, kPicture}, FALSE);
        ShowMachiningPanel(FALSE);
        ShowSheetMetalPanel(FALSE);
        ShowMouldingPanel(FALSE);
        ShowParameterPanels(FALSE, view);
        ShowControls({kHeader, kResultStatus, kTree}, TRUE);
        ShowControl(kStandardsLink, FALSE);
        break;
    default:
        // Outdated results keep the tree but replace the status line with the part-modified
        // control and its picture.
        UpdateOwnerViews(view);
        RedrawPanelFrames();
        ShowControl(kResultStatus, FALSE);
        ShowMachiningPanel(FALSE);
        ShowSheetMetalPanel(FALSE);
        ShowMouldingPanel(FALSE);
        ShowParameterPanels(FALSE, view);
        ShowControls({kHeader, kPartModified, kPicture, kTree}, TRUE);
        ShowControl(kStandardsLink, FALSE);
        break;
    }
}

void CQELResultDialog::UpdateOwnerViews(int view)
{
    if (m_owner)
        m_owner->UpdateViews(view);
}

void CQELResultDialog::ShowParameterPanels(BOOL show, int view)
{
    ShowControls(
        {kProcessFrame, kMilled, kTurned, kSheetMetal, kMoulded, kPanelFrame, kResetButton}, show);
    // The check marks hold the chosen process even while the buttons are hidden, so returning to
    // the settings brings back the same panel.
    const BOOL sheetMetal = IsDlgButtonChecked(kSheetMetal);
    const BOOL moulded = IsDlgButtonChecked(kMoulded);
    if (view != PaneViewSettings)
        return;
    // The chosen panel has to be shown last. The machining and sheet-metal panels share the
    // hole-size line, and hiding either one, or calling ShowMouldingPanel at all, hides that line.
    // Machining is also the fallback for both milled and turned parts.
    if (sheetMetal)
    {
        ShowMachiningPanel(FALSE);
        ShowMouldingPanel(FALSE);
        ShowSheetMetalPanel(TRUE);
    }
    else if (moulded)
    {
        ShowMachiningPanel(FALSE);
        ShowSheetMetalPanel(FALSE);
        ShowMouldingPanel(TRUE);
    }
    else
    {
        ShowSheetMetalPanel(FALSE);
        ShowMouldingPanel(FALSE);
        ShowMachiningPanel(TRUE);
    }
}

void CQELResultDialog::ShowMachiningPanel(BOOL show)
{
    ShowControls({7070, 7135, 7072, 7073, 7071, 7074, 7075, 7088, 7076, 7077,
                  7078, 7089, 7079, 7080, 7081, 7090, 7082, 7083, 7084, 7091,
                  7085, 7086, 7087, 7092, 7096, 7093, 7094, 7095},
                 show);
    ShowControls({kHoleSizeLabel, kHoleSizeLine, kHoleSizeButton}, show);
}

void CQELResultDialog::ShowSheetMetalPanel(BOOL show)
{
    ShowControls({7098, 7110, 7111, 7106, 7100, 7107, 7108, 7109, 7101, 7104, 7105, 7112,
                  7119, 7116, 7117, 7118, 7102, 7113, 7114, 7115, 7120, 7103, 7122, 7125},
                 show);
    ShowControls({kHoleSizeLabel, kHoleSizeLine, kHoleSizeButton}, show);
}

void CQELResultDialog::ShowMouldingPanel(BOOL show)
{
    ShowControls({7152, 7156, 7154, 7158, 7153, 7157, 7155, 7159}, show);
    // FALSE whatever the argument, since the moulding panel has no hole-size line and would
    // otherwise keep the one left by the panel before it.
    ShowControls({kHoleSizeLabel, kHoleSizeLine, kHoleSizeButton}, FALSE);
}

void CQELResultDialog::RedrawPanelFrames()
{
    constexpr UINT kFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    if (!m_hWnd)
        return;
    // RDW_UPDATENOW paints before the call returns, which also wipes the start box when that view
    // is left. The links and frames are redrawn one by one as well, because the parent's redraw
    // need not reach its children.
    RedrawWindow(nullptr, nullptr, kFlags);
    for (const int id : {kLogoLink, kColouredLogoLink, kPanelFrame, kProcessFrame})
        if (CWnd* control = GetDlgItem(id))
            control->RedrawWindow(nullptr, nullptr, kFlags);
}

void CQELResultDialog::InitSpinButtons(BOOL initialise)
{
    // The first spin stands for all of them, since DoDataExchange binds them in the same pass.
    if (!m_spins[0].GetSafeHwnd() || !::IsWindow(m_spins[0].GetSafeHwnd()))
        return;
    // The buddy comes from the row, not from m_numericEdits, whose order is different. With FALSE
    // only this pairing is renewed and ranges and positions stay.
    for (int i = 0; i < kSpinCount; ++i)
        m_spins[i].SetBuddy(GetDlgItem(kSpinRows[i].edit));
    if (!initialise)
        return;
    for (int i = 0; i < kSpinCount; ++i)
    {
        m_spins[i].SetBase(10);
        m_spins[i].SetRange(1, kSpinRows[i].upper);
        // 0 lies below the lower bound, so the control settles on the nearest valid position, 1.
        m_spins[i].SetPos(0);
    }
}

void CQELResultDialog::SelectDefaultProcess()
{
    // CheckDlgButton doesn't clear the other buttons of a group, so each of the four is set
    // explicitly.
    CheckDlgButton(kMilled, BST_CHECKED);
    CheckDlgButton(kTurned, BST_UNCHECKED);
    CheckDlgButton(kSheetMetal, BST_UNCHECKED);
    CheckDlgButton(kMoulded, BST_UNCHECKED);
}

void CQELResultDialog::ShowControl(int id, BOOL show)
{
    // An id without a window is passed over, so one missing control doesn't disturb the rest of a
    // group.
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CQELResultDialog::ShowControls(std::initializer_list<int> ids, BOOL show)
{
    for (const int id : ids)
        ShowControl(id, show);
}

void CQELResultDialog::OnClickedRun()
{
    // The button handlers only report the press. The dialog doesn't change its view by itself;
    // that happens when the container calls SetQelvaneView.
    if (m_owner)
        m_owner->FireOnRun();
}

void CQELResultDialog::OnClickedClose()
{
    if (m_owner)
        m_owner->FireOnClose();
}

void CQELResultDialog::OnClickedHelp()
{
    if (m_owner)
        m_owner->FireOnHelp();
}

void CQELResultDialog::OnClickedSettings()
{
    // The names differ on the way out: the settings button is reported as OnBuildRules and the
    // hole-size button as OnEdit.
    if (m_owner)
        m_owner->FireOnBuildRules();
}

void CQELResultDialog::OnClickedHoleSizes()
{
    if (m_owner)
        m_owner->FireOnEdit();
}

void CQELResultDialog::OnClickedReset()
{
    if (m_owner)
        m_owner->FireOnReset();
}

// The add-in shows the panel of the chosen process in answer to the event, so the
// footer is placed after it.
void CQELResultDialog::OnClickedProcess(UINT id)
{
    if (m_owner)
        m_owner->FireOnRadioButtonClick(static_cast<LONG>(id));
    PlaceBelowPanel();
}

void CQELResultDialog::OnParameterKillFocus(UINT id)
{
    if (m_owner && isNumericEdit(static_cast<int>(id)))
        m_owner->FireOnKillFocus(static_cast<LONG>(id));
}

// The spin's own position carries no value: only the direction of the press is
// kept, for the scroll message that follows.
void CQELResultDialog::OnSpinDeltaPos(UINT id, NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!spinRowOf(static_cast<int>(id)))
        return;
    const int delta = reinterpret_cast<const NMUPDOWN*>(header)->iDelta;
    // The spin's acceleration can make the delta larger than 1, but one message still counts as
    // one step: a delta of 5 and a delta of 1 both become 1.
    m_pendingSpin = delta > 0 ? 1 : delta < 0 ? -1 : 0;
}

// Only the dialog's own scroll bar scrolls the dialog: a spin button's scroll
// message, with or without a pending direction, never does.
void CQELResultDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (bar)
    {
        // Cleared by every message from a control, so one press fires at most one event: a further
        // scroll message for the same press, such as the one that ends it, finds 0.
        const int pending = std::exchange(m_pendingSpin, 0);
        const SpinRow* row = spinRowOf(bar->GetDlgCtrlID());
        if (!row)
        {
            CResizeDialog::OnVScroll(code, position, bar);
            return;
        }
        // Spin 7091 with a negative delta fires OnDeltaChange(7084, FALSE): the edit's id and the
        // direction. The container works out the new value.
        if (pending != 0 && m_owner && GetDlgItem(row->spin) && GetDlgItem(row->edit))
            m_owner->FireOnDeltaChange(row->edit, pending > 0 ? TRUE : FALSE);
        return;
    }

    // The farthest position. Content 900 high in a pane of 700 gives 200, so a line moves 10 and a
    // page 20; from position 195 a line down moves only the 5 that are left. When the pane is as
    // high as the content the range is 0 or less, and the downward branches do nothing.
    const int range = m_contentRect.Height() - m_clientHeight;
    const int p = m_verticalScroll;
    int d = 0;
    switch (code)
    {
    case SB_LINEUP:
        if (p >= 1)
            d = -std::min(p, stepOf(range, 20));
        break;
    case SB_LINEDOWN:
        if (p < range)
            d = std::min(range - p, stepOf(range, 20));
        break;
    case SB_PAGEUP:
        if (p >= 1)
            d = -std::min(p, stepOf(range, 10));
        break;
    case SB_PAGEDOWN:
        if (p < range)
            d = std::min(range - p, stepOf(range, 10));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb reports an absolute position, while ScrollContent wants a distance.
        d = static_cast<int>(position) - p;
        break;
    default:
        break;
    }
    ScrollContent(SB_VERT, d);
    CResizeDialog::OnVScroll(code, position, bar);
    RepaintLogoLink();
}

void CQELResultDialog::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (bar)
    {
        CResizeDialog::OnHScroll(code, position, bar);
        return;
    }
    const int range = m_contentRect.Width() - m_clientWidth;
    const int q = m_horizontalScroll;
    int d = 0;
    // SB_LEFT and SB_RIGHT move by one line step here, not to the ends. The distances are cut to
    // what is left, as in the vertical handler.
    switch (code)
    {
    case SB_LINELEFT:
    case SB_LEFT:
        if (q >= 1)
            d = -std::min(q, stepOf(range, 20));
        break;
    case SB_LINERIGHT:
    case SB_RIGHT:
        if (q < range)
            d = std::min(range - q, stepOf(range, 20));
        break;
    case SB_PAGELEFT:
        if (q >= 1)
            d = -std::min(q, stepOf(range, 10));
        break;
    case SB_PAGERIGHT:
        if (q < range)
            d = std::min(range - q, stepOf(range, 10));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        d = static_cast<int>(position) - q;
        break;
    // Unlike the vertical handler, other codes, such as the end of a scroll, leave here without a
    // repaint or a call to the base class.
    default:
        return;
    }
    ScrollContent(SB_HORZ, d);
    CResizeDialog::OnHScroll(code, position, bar);
    RepaintLogoLink();
}

// One wheel message is one step, whatever its distance.
BOOL CQELResultDialog::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    const int range = m_contentRect.Height() - m_clientHeight;
    const int p = m_verticalScroll;
    int d = 0;
    // A negative delta means the wheel was turned towards the person and moves down; zero counts
    // as up. Both directions are cut to the distance left, which keeps the position between 0 and
    // the range.
    if (delta < 0 && p < range)
        d = std::min(stepOf(range, 20), range - p);
    else if (delta >= 0 && p > 0)
        d = -std::min(stepOf(range, 20), p);
    ScrollContent(SB_VERT, d);
    RepaintLogoLink();
    return CResizeDialog::OnMouseWheel(flags, delta, point);
}

// Keeps the stored position, the scroll bar and the pixels in step. A positive d moves forward
// through the content, so the pixels, child windows included, shift by -d. The distance isn't
// checked here: callers have to pass one that stays inside the range.
void CQELResultDialog::ScrollContent(int bar, int d)
{
    if (bar == SB_VERT)
    {
        m_verticalScroll += d;
        SetScrollPos(SB_VERT, m_verticalScroll, TRUE);
        ScrollWindow(0, -d);
    }
    else
    {
        m_horizontalScroll += d;
        SetScrollPos(SB_HORZ, m_horizontalScroll, TRUE);
        ScrollWindow(-d, 0);
    }
}

// Hiding and showing the link makes it paint afresh at its new place after a scroll or a resize.
// It always ends up visible.
void CQELResultDialog::RepaintLogoLink()
{
    if (!m_colouredLogoLink.GetSafeHwnd())
        return;
    m_colouredLogoLink.ShowWindow(SW_HIDE);
    m_colouredLogoLink.ShowWindow(SW_SHOW);
}

// The content is the dialog as it was made; a pane smaller than that scrolls it.
// The bars' maximum is inclusive: a content of H pixels ends at H - 1, so that a pane
// as large as the content shows no bar and the farthest position is H minus the
// client height.
void CQELResultDialog::OnSize(UINT type, int cx, int cy)
{
    CResizeDialog::OnSize(type, cx, cy);
    if (m_initialised)
        RepaintLogoLink();

    // The old sizes are needed to see whether the pane grew. The new ones are stored before
    // SetScrollInfo, because a bar that appears or vanishes changes the client area and can bring
    // another size message into this method.
    const int previousHeight = std::exchange(m_clientHeight, cy);
    const int previousWidth = std::exchange(m_clientWidth, cx);
    const int contentWidth = m_contentRect.Width();
    const int contentHeight = m_contentRect.Height();
    const bool taller = cy > previousHeight;
    const bool wider = cx > previousWidth;

    SCROLLINFO vertical{};
    vertical.cbSize = sizeof(vertical);
    vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    vertical.nMin = 0;
    vertical.nMax = contentHeight - 1;
    // A negative height would turn into a huge page size when made unsigned.
    vertical.nPage = static_cast<UINT>(std::max(cy, 0));
    // A pane that grows taller but is still narrower than the content goes back to the top. The
    // bar is given 0 here and the content follows in the block below, so both conditions have to
    // stay alike.
    vertical.nPos = taller && contentWidth > cx ? 0 : m_verticalScroll;
    SetScrollInfo(SB_VERT, &vertical, TRUE);
    if (taller && contentWidth > cx && m_verticalScroll > 0)
    {
        const int back = std::exchange(m_verticalScroll, 0);
        SetScrollPos(SB_VERT, 0, TRUE);
        // A positive distance moves the pixels down: from position 120 the content comes down by
        // 120 and its top is at the pane's top again.
        ScrollWindow(0, back);
        RepaintLogoLink();
    }

    SCROLLINFO horizontal{};
    horizontal.cbSize = sizeof(horizontal);
    horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    horizontal.nMin = 0;
    horizontal.nMax = contentWidth - 1;
    horizontal.nPage = static_cast<UINT>(std::max(cx, 0));
    horizontal.nPos = m_horizontalScroll;
    SetScrollInfo(SB_HORZ, &horizontal, TRUE);
    if (wider && m_horizontalScroll > 0)
    {
        // Growing wider brings the content back by one page step of the old range. With content
        // 400 wide and a previous width of 280 the range was 120 and the step is 12; at position 8
        // it moves only 8, to the left edge.
        const int d = std::min(stepOf(contentWidth - previousWidth, 10), m_horizontalScroll);
        ScrollContent(SB_HORZ, -d);
        RepaintLogoLink();
    }

    // A position beyond the new range would leave the content scrolled past its end.
    const int verticalExcess = m_verticalScroll - std::max(contentHeight - cy, 0);
    // Content 900 high in a pane of 750 allows at most 150, so a position of 250 goes back by 100.
    // In a pane larger than the content the limit is 0 and the whole position is undone.
    if (verticalExcess > 0)
        ScrollContent(SB_VERT, -verticalExcess);
    const int horizontalExcess = m_horizontalScroll - std::max(contentWidth - cx, 0);
    if (horizontalExcess > 0)
        ScrollContent(SB_HORZ, -horizontalExcess);
}

void CQELResultDialog::OnMouseMove(UINT flags, CPoint point)
{
    // Only moves over the dialog's own surface arrive here, so reaching it means the pointer has
    // left the child control that had a tooltip.
    if (m_owner)
        m_owner->FireOnRemoveTooltip();
    CResizeDialog::OnMouseMove(flags, point);
}

// The dialog has no context menu, and the request goes no further; the tree has
// its own.
void CQELResultDialog::OnContextMenu(CWnd*, CPoint) {}

HBRUSH CQELResultDialog::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor)
{
    const HBRUSH own = CResizeDialog::OnCtlColor(dc, window, ctlColor);
    // The dialog itself and a missing window count as id 0, which matches none of the links, so
    // they get the general colours below.
    const int id = window && window != this ? window->GetDlgCtrlID() : 0;
    // The logo links colour themselves by their state; the standards link is always
    // blue on the link colour.
    if (id == kLogoLink || id == kColouredLogoLink)
        return own;
    if (id == kStandardsLink)
    {
        dc->SetTextColor(kStandardsLinkTextColour);
        return static_cast<HBRUSH>(m_linkBrush.GetSafeHandle());
    }
    dc->SetTextColor(kTextColour);
    // Edits that are read-only or disabled ask for the static colours instead and so get the
    // pane's background, which sets them apart from those that can be changed.
    if (ctlColor == CTLCOLOR_EDIT)
    {
        dc->SetBkColor(kEditColour);
        return static_cast<HBRUSH>(m_editBrush.GetSafeHandle());
    }
    // The text background and the brush have to be the same colour: the brush fills the control,
    // the other the area behind the letters, and a difference would show as a box around the text.
    dc->SetBkColor(kBackgroundColour);
    return static_cast<HBRUSH>(m_backgroundBrush.GetSafeHandle());
}

void CQELResultDialog::OnPaint()
{
    // The base class paints first, since it would otherwise paint over the box.
    CResizeDialog::OnPaint();
    if (m_view == PaneViewStart)
        DrawStartBox();
}

// The start view's message in a box below the header, which gets lower as the pane
// gets wider, with the standards-checker link at its foot.
void CQELResultDialog::DrawStartBox()
{
    CWnd* header = GetDlgItem(kHeader);
    if (!header)
        return;
    CRect headerRect;
    // Measured anew on each paint, so the box follows the header when the content is scrolled.
    header->GetWindowRect(&headerRect);
    ScreenToClient(&headerRect);
    CString message;
    message.LoadString(kStartMessage);

    CRect dialogRect;
    GetWindowRect(&dialogRect);
    ScreenToClient(&dialogRect);
    // At the original width the box is 200 high, 300 pixels wider makes it 140, and from 500
    // pixels wider it stays at 100. A pane narrower than the original keeps 200.
    const int height =
        std::clamp(200 - (dialogRect.Width() - m_startBoxRect.Width()) / 5, 100, 200);
    CRect box(dialogRect.left + 2, headerRect.bottom + 150, dialogRect.right - 20,
              headerRect.bottom + 150 + height);

    CClientDC dc(this);
    dc.FillSolidRect(&box, m_startBoxColour);
    CBrush frame(kStartBoxFrameColour);
    dc.FrameRect(&box, &frame);

    LOGFONTW logFont{};
    // A positive height is that of the whole character cell; a negative one would mean the
    // characters alone and give larger letters.
    logFont.lfHeight = 13;
    wcscpy(logFont.lfFaceName, L"Segoe UI");
    CFont font;
    font.CreateFontIndirect(&logFont);
    CFont* previousFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    CRect text = box;
    dc.DPtoLP(&text);
    text.DeflateRect(10, 10);
    dc.DrawText(message, message.GetLength(), &text, DT_WORDBREAK | DT_VCENTER | DT_END_ELLIPSIS);
    // A font can't be deleted while it is selected into a device context, so the old one goes back
    // before DeleteObject below.
    dc.SelectObject(previousFont);

    if (CWnd* link = GetDlgItem(kStandardsLink))
    {
        CRect linkRect;
        link->GetWindowRect(&linkRect);
        // The link starts 75 left of the middle of the text area, which centres it when it is 150
        // wide, and its lower edge rests on that of the text area. With the text from 10 to 290
        // the link starts at 75.
        link->MoveWindow(text.left + text.Width() / 2 - 75, text.bottom - linkRect.Height(),
                         linkRect.Width(), linkRect.Height());
        link->ShowWindow(SW_SHOW);
    }
    font.DeleteObject();
    frame.DeleteObject();
}
