#include "CQELResultDialog.h"

#include <iterator>

namespace
{
constexpr COLORREF kBackgroundColour = 0xEBE4E1;
constexpr COLORREF kEditColour = 0xFFFFFF;
constexpr COLORREF kLinkColour = 0x5AF0FF;
constexpr COLORREF kStartBoxColour = 0x5CF1FF;
constexpr UINT kOutdatedBitmap = 228;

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

// Each spin button with the edit it steps and its upper bound, in the order of
// binding and of initialisation.
struct SpinRow
{
    int spin;
    int edit;
    short upper;
};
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
static_assert(std::size(kLayoutItems) == 85);
// The standard hole-size line, which belongs to the machining and sheet-metal panels.
constexpr int kHoleSizeLabel = 7133;
constexpr int kHoleSizeLine = 7127;
constexpr int kHoleSizeButton = 7131;
} // namespace

CQELResultDialog::CQELResultDialog(PaneDialogOwner* owner)
    : CResizeDialog(kTemplateId, nullptr, 0), m_owner(owner)
{
}

CQELResultDialog::~CQELResultDialog() = default;

void CQELResultDialog::DoDataExchange(CDataExchange* dx)
{
    CResizeDialog::DoDataExchange(dx);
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
    CResizeDialog::OnInitDialog();

    m_backgroundBrush.CreateSolidBrush(kBackgroundColour);
    m_editBrush.CreateSolidBrush(kEditColour);
    m_linkBrush.CreateSolidBrush(kLinkColour);
    m_startBoxColour = kStartBoxColour;

    GetWindowRect(&m_contentRect);
    m_verticalScroll = 0;
    m_horizontalScroll = 0;

    for (const int id : kLayoutItems)
        AddItem(static_cast<UINT>(id), AnchorFactors{}, id == kHeader);

    InitSpinButtons(TRUE);
    SelectDefaultProcess();

    GetWindowRect(&m_startBoxRect);
    ScreenToClient(&m_startBoxRect);

    if (m_outdatedBitmap.LoadBitmap(kOutdatedBitmap))
        m_picture.SetBitmap(m_outdatedBitmap);

    ShowControls({kPicture, kPartModified, kResetButton}, FALSE);
    m_runButton.EnableWindow(FALSE);
    ShowControl(kHeader, TRUE);
    ShowControls({kResultStatus, kTree, kResultText, kResultValue, kResultBox}, FALSE);
    ShowControl(kStandardsLink, TRUE);
    ShowControl(kColouredLogoLink, TRUE);

    m_initialised = 1;
    return TRUE;
}

void CQELResultDialog::ShowView(int view)
{
    if (!m_hWnd || view < PaneViewStart || view > PaneViewOutdatedResults)
        return;
    m_view = view;
    const std::initializer_list<int> resultControls = {
        kResultStatus, kPartModified, kPicture, kTree, kResultText, kResultValue, kResultBox};
    switch (view)
    {
    case PaneViewStart:
        ShowControls(resultControls, FALSE);
        m_owner->UpdateViews(view);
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
        m_owner->UpdateViews(view);
        ShowControl(kHeader, TRUE);
        ShowParameterPanels(TRUE, view);
        ShowControl(kStandardsLink, FALSE);
        break;
    case PaneViewResults:
        m_owner->UpdateViews(view);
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
        m_owner->UpdateViews(view);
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

void CQELResultDialog::ShowParameterPanels(BOOL show, int view)
{
    ShowControls(
        {kProcessFrame, kMilled, kTurned, kSheetMetal, kMoulded, kPanelFrame, kResetButton}, show);
    const BOOL sheetMetal = IsDlgButtonChecked(kSheetMetal);
    const BOOL moulded = IsDlgButtonChecked(kMoulded);
    if (view != PaneViewSettings)
        return;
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
    ShowControls({kHoleSizeLabel, kHoleSizeLine, kHoleSizeButton}, FALSE);
}

void CQELResultDialog::RedrawPanelFrames()
{
    constexpr UINT kFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    if (!m_hWnd)
        return;
    RedrawWindow(nullptr, nullptr, kFlags);
    for (const int id : {kLogoLink, kColouredLogoLink, kPanelFrame, kProcessFrame})
        if (CWnd* control = GetDlgItem(id))
            control->RedrawWindow(nullptr, nullptr, kFlags);
}

void CQELResultDialog::InitSpinButtons(BOOL initialise)
{
    if (!m_spins[0].GetSafeHwnd() || !::IsWindow(m_spins[0].GetSafeHwnd()))
        return;
    for (int i = 0; i < kSpinCount; ++i)
        m_spins[i].SetBuddy(GetDlgItem(kSpinRows[i].edit));
    if (!initialise)
        return;
    for (int i = 0; i < kSpinCount; ++i)
    {
        m_spins[i].SetBase(10);
        m_spins[i].SetRange(1, kSpinRows[i].upper);
        m_spins[i].SetPos(0);
    }
}

void CQELResultDialog::SelectDefaultProcess()
{
    CheckDlgButton(kMilled, BST_CHECKED);
    CheckDlgButton(kTurned, BST_UNCHECKED);
    CheckDlgButton(kSheetMetal, BST_UNCHECKED);
    CheckDlgButton(kMoulded, BST_UNCHECKED);
}

void CQELResultDialog::ShowControl(int id, BOOL show)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CQELResultDialog::ShowControls(std::initializer_list<int> ids, BOOL show)
{
    for (const int id : ids)
        ShowControl(id, show);
}
