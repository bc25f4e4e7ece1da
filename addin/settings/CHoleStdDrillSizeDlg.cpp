/*
 * Moves the hole-size tables and the standard-drill settings from storage into the controls and
 * back. Opening reads both table files into the grids and turns the stored texts into a radio
 * choice, a tolerance and a unit; from then on the controls themselves hold the data being edited.
 * The handlers for the radio buttons, spin, unit list and edit all read the tolerance back from
 * the edit and write it through ShowTolerance, which keeps number and unit together. OK collects
 * the grid rows and the control texts, writes the files and then the engine's parameters.
 */
#include "CHoleStdDrillSizeDlg.h"

#include "CLangResourceScope.h"
#include "HostHelpCommand.h"
#include "LoadText.h"
#include "ParameterText.h"
#include "QELEngine.h"

#include <CUnitConvertor.h>
#include <ParseLeadingNumber.h>
#include <htmlhelp.h>
#include <win32/utf8.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace
{
// The unit mode is stored as one of these four loaded texts, not as a number, and OnInitDialog
// finds the choice again by comparing with them.
constexpr UINT kMetricUnitText = 54;
constexpr UINT kInchUnitText = 55;
constexpr UINT kBothUnitsText = 56;
constexpr UINT kDocumentUnitText = 57;
constexpr UINT kInchCaption = 61594;
constexpr UINT kMetricCaption = 61595;
constexpr UINT kTablesMissing = 61596;
constexpr wchar_t kMetricFile[] = L"Metric.txt";
constexpr wchar_t kInchFile[] = L"Inch.txt";
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kHeaderColour = 0xE3E1DE;
// Unit codes as the rule parameters and the unit conversion use them. They are not the list
// positions below: inches are unit 3 but list entry 1.
constexpr int kMillimetres = 0;
constexpr int kInches = 3;
// Must match the order in which OnInitDialog adds the unit names to the list.
constexpr int kMillimetreEntry = 0;
constexpr int kInchEntry = 1;
// The low bound of each unit is also the spin step, so both ranges have ten steps' worth of
// values: 0.01, 0.02 to 0.10 mm and 0.0004, 0.0008 to 0.0040 inches.
constexpr double kMillimetreLow = 0.01;
constexpr double kMillimetreHigh = 0.1;
constexpr double kInchLow = 0.0004;
constexpr double kInchHigh = 0.004;
// Steps and bounds compare with room for the rounding of the shown digits.
constexpr double kSlack = 1e-9;

double Converted(double value, int from, int to)
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(value, paramtext::kLengthKind, from, to);
}

// An empty path, which HoleSizeTablePath returns when there is no data folder, counts as a missing
// file. The error code overload keeps a failing lookup from throwing.
bool FileExists(const CString& path)
{
    std::error_code error;
    return !path.IsEmpty() &&
           std::filesystem::exists(std::filesystem::path(win32::toUtf8(path.GetString())), error);
}

std::vector<HoleSizeRow> GridRows(const CQELGridWnd& grid)
{
    // GetRowCount is the index of the last row, the entry row, so the loop leaves out both the
    // header and the entry row. With three sizes it returns 4 and rows 1 to 3 are collected.
    std::vector<HoleSizeRow> rows;
    for (int row = 1; row < grid.GetRowCount(); ++row)
        rows.push_back({grid.GetCellText(row, 1), grid.IsCellChecked(row, 0)});
    return rows;
}
} // namespace

BEGIN_MESSAGE_MAP(CHoleStdDrillSizeDlg, CDialog)
ON_BN_CLICKED(kMetricChoiceId, OnMetricChoice)
ON_BN_CLICKED(kInchChoiceId, OnInchChoice)
ON_BN_CLICKED(kBothChoiceId, OnBothChoice)
ON_BN_CLICKED(kDocumentUnitChoiceId, OnDocumentUnitChoice)
ON_NOTIFY(UDN_DELTAPOS, kToleranceSpinId, OnToleranceDeltaPos)
ON_WM_VSCROLL()
ON_CONTROL(CBN_SELCHANGE, kUnitListId, OnUnitChange)
ON_EN_KILLFOCUS(kToleranceEditId, OnToleranceKillFocus)
ON_BN_CLICKED(kHelpButtonId, OnHelpButton)
END_MESSAGE_MAP()

CHoleStdDrillSizeDlg::CHoleStdDrillSizeDlg(CWnd* parent, QELEngine* engine)
    : CDialog(kTemplateId, parent), m_engine(engine)
{
}

void CHoleStdDrillSizeDlg::DoDataExchange(CDataExchange* dx)
{
    // The first exchange, run by CDialog::OnInitDialog, attaches these members to their windows.
    // The two grids are not attached here but in InitHoleSizeGrids.
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kToleranceSpinId, m_toleranceSpin);
    DDX_Control(dx, kToleranceEditId, m_toleranceEdit);
    DDX_Control(dx, kUnitListId, m_unitList);
}

BOOL CHoleStdDrillSizeDlg::OnInitDialog()
{
    // Has to come first: the spin, edit and unit list have no window before the base class has run
    // the data exchange.
    CDialog::OnInitDialog();
    if (m_engine == nullptr)
        return FALSE;
    {
        // The tables are needed only while the grids are filled; after this block the grid cells
        // are the working copy.
        HoleSizeTable inch;
        HoleSizeTable metric;
        InitHoleSizeGrids(inch, metric);
    }
    m_unitList.AddString(paramtext::GetLengthUnitName(kMillimetres));
    m_unitList.AddString(paramtext::GetLengthUnitName(kInches));
    // Both grids start disabled, and ColourGrids enables those that belong to the unit mode.
    m_inchGrid.EnableWindow(FALSE);
    m_metricGrid.EnableWindow(FALSE);

    const RuleParamSet& params = m_engine->Params();
    // Of the standard-drill texts, 1 is the unit mode, 2 the tolerance and 3 the tolerance's unit.
    const CString& unitMode = params.StandardDrillTexts()[1];
    if (unitMode.IsEmpty())
    {
        // Without a stored mode the document unit is chosen, and the tolerance starts at the
        // lowest value of that unit.
        CheckRadioButton(kMetricChoiceId, kDocumentUnitChoiceId, kDocumentUnitChoiceId);
        m_choiceText = m_storedChoice = LoadText(kDocumentUnitText);
        ColourGrids(kDocumentUnitChoiceId);
        if (params.LengthUnit() == kInches)
            ShowTolerance(kInchLow, false);
        else if (params.LengthUnit() == kMillimetres)
            ShowTolerance(kMillimetreLow, true);
    }
    else
    {
        int choice = 0;
        const std::pair<int, UINT> choices[] = {{kMetricChoiceId, kMetricUnitText},
                                                {kInchChoiceId, kInchUnitText},
                                                {kBothChoiceId, kBothUnitsText},
                                                {kDocumentUnitChoiceId, kDocumentUnitText}};
        for (const auto& [id, text] : choices)
        {
            const CString name = LoadText(text);
            // The comparison ignores case. m_choiceText takes the loaded text, while
            // m_storedChoice below keeps the stored spelling, so OK without a new choice writes
            // the mode back unchanged.
            if (_wcsicmp(unitMode, name) == 0)
            {
                choice = id;
                m_choiceText = name;
                break;
            }
        }
        if (choice == 0)
            return FALSE;
        CheckRadioButton(kMetricChoiceId, kDocumentUnitChoiceId, choice);
        ColourGrids(choice);
        m_storedChoice = unitMode;

        const CString& toleranceText = params.StandardDrillTexts()[2];
        const CString& unit = params.StandardDrillTexts()[3];
        double tolerance = ParseLeadingNumber(toleranceText);
        if (_wcsicmp(unit, paramtext::GetLengthUnitName(kMillimetres)) == 0)
        {
            // A millimetre value out of range falls back to the lowest one and is not clamped to
            // the nearer bound: a stored 0.25 is shown as 0.01, whereas 0.25 typed into the edit
            // becomes 0.10 when the focus leaves.
            if (toleranceText.IsEmpty() || tolerance > kMillimetreHigh ||
                tolerance < kMillimetreLow)
                tolerance = kMillimetreLow;
            ShowTolerance(tolerance, true);
        }
        else if (unit == paramtext::GetLengthUnitName(kInches) || tolerance > kInchHigh ||
                 tolerance < kInchLow)
        {
            // Shown as it is; losing the focus brings it into the inch range.
            ShowTolerance(toleranceText.IsEmpty() ? kInchLow : tolerance, false);
        }
    }

    // The spin's own position carries no tolerance. It only supplies a direction and a scroll
    // message, from which OnVScroll works out the next value.
    m_toleranceSpin.SetBuddy(&m_toleranceEdit);
    m_toleranceSpin.SetBase(10);
    m_toleranceSpin.SetRange(0, 1);
    m_toleranceSpin.SetPos(0);
    return TRUE;
}

void CHoleStdDrillSizeDlg::InitHoleSizeGrids(HoleSizeTable& inch, HoleSizeTable& metric)
{
    if (m_engine == nullptr)
        return;
    // Each grid must be attached to its dialog item before FillHoleSizeGrid sets it up, because
    // the column widths are taken from the window's client area.
    ReadHoleSizeTable(HoleSizeTablePath(kInchFile), inch);
    ReadHoleSizeTable(HoleSizeTablePath(kMetricFile), metric);
    // Lets the grid load its message about refused sizes from the language resources. It captures
    // nothing, so both grids can keep it for as long as they live.
    const auto scope = [](const std::function<void()>& action)
    {
        CLangResourceScope texts;
        action();
    };
    m_inchGrid.SubclassDlgItem(kInchGridId, this);
    m_inchGrid.SetTextScope(scope);
    FillHoleSizeGrid(m_inchGrid, inch, LoadText(kInchCaption));
    m_metricGrid.SubclassDlgItem(kMetricGridId, this);
    m_metricGrid.SetTextScope(scope);
    FillHoleSizeGrid(m_metricGrid, metric, LoadText(kMetricCaption));
}

void CHoleStdDrillSizeDlg::FillHoleSizeGrid(CQELGridWnd& grid, const HoleSizeTable& table,
                                            const CString& caption)
{
    grid.InitGrid();
    const int count = static_cast<int>(table.size());
    // One row more for the header and one for the empty entry row: three sizes give five rows.
    grid.SetTotalRowCount(count + 2);
    grid.SetTotalColCount(2);
    grid.SetHeaderRows(1);
    // Widths are shares of the client width: 1.3 quarters for the check boxes and 5 quarters for
    // the sizes, together wider than the window.
    const int quarter = grid.QuarterWidthTwips();
    grid.SetColWidthTwips(0, static_cast<int>(1.3 * quarter));
    grid.SetColWidthTwips(1, 5 * quarter);
    grid.SetRowHeightTwips(0, 380);
    grid.SetCellText(0, 0, L"Enabled");
    grid.SetCellText(0, 1, caption);
    grid.SetHeaderColour(kHeaderColour);
    int row = 1;
    for (const auto& [size, flag] : table)
    {
        // The flag is kept as text, and only "1" counts as checked. The size gets six decimals, so
        // 0.5 becomes "0.500000", the same form SortHoleSizeGrid writes and OK saves.
        CString flagText;
        flagText.Format(L"%d", flag);
        CString sizeText;
        sizeText.Format(L"%lf", size);
        grid.SetCheckCell(row, 0, flagText);
        grid.SetCellText(row, 1, sizeText);
        grid.StyleSizeRow(row);
        ++row;
    }
}

void CHoleStdDrillSizeDlg::ColourGrids(int choiceId)
{
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);
    // Each grid is off only for the other unit's choice; the choices for both units and for the
    // document unit leave the two of them enabled. The button-face colour marks a disabled grid.
    const bool metric = choiceId != kInchChoiceId;
    const bool inch = choiceId != kMetricChoiceId;
    m_metricGrid.SetGridColour(metric ? kWhite : buttonFace);
    m_metricGrid.EnableWindow(metric);
    m_inchGrid.SetGridColour(inch ? kWhite : buttonFace);
    m_inchGrid.EnableWindow(inch);
}

void CHoleStdDrillSizeDlg::ChooseTable(int choiceId, UINT choiceText)
{
    // After a click the shown and the stored choice are the same text. The caller must have the
    // language resources in scope for LoadText.
    m_choiceText = m_storedChoice = LoadText(choiceText);
    ColourGrids(choiceId);
}

bool CHoleStdDrillSizeDlg::UnitIsMillimetres() const
{
    return m_unitList.GetCurSel() == kMillimetreEntry;
}

double CHoleStdDrillSizeDlg::ShownTolerance() const
{
    CString text;
    m_toleranceEdit.GetWindowText(text);
    return ParseLeadingNumber(text);
}

void CHoleStdDrillSizeDlg::ShowTolerance(double tolerance, bool inMillimetres)
{
    // The edit's text is the only place the current tolerance lives, so rounding to the shown
    // digits is lasting: 0.0508 mm continues as 0.05. SetCurSel sends no selection-change
    // notification, so OnUnitChange does not run and convert again.
    m_toleranceText.Format(inMillimetres ? L"%.2f" : L"%.4f", tolerance);
    m_toleranceEdit.SetWindowText(m_toleranceText);
    m_unitList.SetCurSel(inMillimetres ? kMillimetreEntry : kInchEntry);
}

void CHoleStdDrillSizeDlg::OnMetricChoice()
{
    CLangResourceScope texts;
    ChooseTable(kMetricChoiceId, kMetricUnitText);
    // The number and its unit are read before ShowTolerance switches the list to millimetres.
    // 0.0020 inches become 0.0508 and show as 0.05; a value already in millimetres is only
    // formatted again.
    double tolerance = ShownTolerance();
    if (!UnitIsMillimetres())
        tolerance = Converted(tolerance, kInches, kMillimetres);
    ShowTolerance(tolerance, true);
}

void CHoleStdDrillSizeDlg::OnInchChoice()
{
    CLangResourceScope texts;
    ChooseTable(kInchChoiceId, kInchUnitText);
    // The reverse of OnMetricChoice: 0.05 mm become about 0.00197 inches and show as 0.0020.
    double tolerance = ShownTolerance();
    if (UnitIsMillimetres())
        tolerance = Converted(tolerance, kMillimetres, kInches);
    ShowTolerance(tolerance, false);
}

void CHoleStdDrillSizeDlg::OnBothChoice()
{
    CLangResourceScope texts;
    // Tolerance and unit stay as they are, since neither unit has precedence when both tables are
    // used.
    ChooseTable(kBothChoiceId, kBothUnitsText);
}

void CHoleStdDrillSizeDlg::OnDocumentUnitChoice()
{
    CLangResourceScope texts;
    ChooseTable(kDocumentUnitChoiceId, kDocumentUnitText);
    double tolerance = ShownTolerance();
    // -1 matches neither unit, so a missing engine is treated like a document in another unit: the
    // edit is emptied, and OnOK keeps the stored tolerance if it finds the edit still empty.
    const int documentUnit = m_engine != nullptr ? m_engine->Params().LengthUnit() : -1;
    if (documentUnit == kMillimetres)
    {
        if (!UnitIsMillimetres())
            tolerance = Converted(tolerance, kInches, kMillimetres);
        ShowTolerance(tolerance, true);
    }
    else if (documentUnit == kInches)
    {
        if (UnitIsMillimetres())
            tolerance = Converted(tolerance, kMillimetres, kInches);
        ShowTolerance(tolerance, false);
    }
    else
    {
        m_toleranceEdit.SetWindowText(L"");
    }
}

void CHoleStdDrillSizeDlg::OnToleranceDeltaPos(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // This notification comes before the scroll message of the same click, so the direction is
    // ready when OnVScroll needs it. A result of 0 lets the spin go on.
    m_spinDirection = change->iDelta > 0 ? 1 : change->iDelta < 0 ? -1 : 0;
    *result = 0;
}

void CHoleStdDrillSizeDlg::OnVScroll(UINT code, UINT, CScrollBar* scrollBar)
{
    // Takes only scrolling by the tolerance spin, and not the message that ends it, which would
    // otherwise add one more step.
    if (code == SB_ENDSCROLL || scrollBar == nullptr || scrollBar->m_hWnd != m_toleranceSpin.m_hWnd)
        return;
    const bool millimetres = UnitIsMillimetres();
    const double step = millimetres ? kMillimetreLow : kInchLow;
    double tolerance = ShownTolerance();
    tolerance += m_spinDirection == 1 ? step : -step;
    const double low = millimetres ? kMillimetreLow : kInchLow;
    const double high = millimetres ? kMillimetreHigh : kInchHigh;
    // A step that would leave the range is dropped and the old value stays: 0.10 mm plus 0.01 is
    // refused. The slack lets 0.09 plus 0.01 reach the bound even if the sum comes out slightly
    // above 0.1.
    if (tolerance >= low - kSlack && tolerance <= high + kSlack)
        ShowTolerance(tolerance, millimetres);
}

void CHoleStdDrillSizeDlg::OnUnitChange()
{
    // The unit becomes the engine's only with OK.
    CLangResourceScope texts;
    CString unit;
    m_unitList.GetWindowText(unit);
    // The list already shows the new unit while the edit still holds a number in the other one, so
    // the conversion starts from the unit not selected.
    const double tolerance = ShownTolerance();
    if (unit == paramtext::GetLengthUnitName(kMillimetres))
        ShowTolerance(Converted(tolerance, kInches, kMillimetres), true);
    else if (unit == paramtext::GetLengthUnitName(kInches))
        ShowTolerance(Converted(tolerance, kMillimetres, kInches), false);
}

void CHoleStdDrillSizeDlg::OnToleranceKillFocus()
{
    const bool millimetres = UnitIsMillimetres();
    const double low = millimetres ? kMillimetreLow : kInchLow;
    const double high = millimetres ? kMillimetreHigh : kInchHigh;
    // An edit without a number reads as 0 and so becomes the low bound; 0.5 mm becomes 0.10.
    // Showing it again also restores the fixed number of digits.
    ShowTolerance(std::clamp(ShownTolerance(), low, high), millimetres);
}

void CHoleStdDrillSizeDlg::OnOK()
{
    if (m_engine == nullptr)
        return;
    CLangResourceScope texts;
    WriteHoleSizeTable(HoleSizeTablePath(kMetricFile), GridRows(m_metricGrid));
    WriteHoleSizeTable(HoleSizeTablePath(kInchFile), GridRows(m_inchGrid));

    RuleParamSet& params = m_engine->Params();
    const CString inchText = LoadText(kInchUnitText);
    // Text 0 names the table the rules use and can only be inch or metric: the modes for both
    // units and for the document unit store metric here. The full mode goes into text 1.
    params.SetStandardDrillText(0, m_choiceText == inchText ? inchText : LoadText(kMetricUnitText));
    params.SetStandardDrillText(1, m_storedChoice);
    m_toleranceEdit.GetWindowText(m_toleranceText);
    const double tolerance = ParseLeadingNumber(m_toleranceText);
    // Without a tolerance to read, the old one stays with its unit.
    if (tolerance > 0)
    {
        params.SetDrillTolerance(tolerance);
        CString unit;
        m_unitList.GetWindowText(unit);
        params.SetStandardDrillText(3, unit);
    }
    // Closes the dialog, so everything must have been read from the controls by now.
    CDialog::OnOK();
}

void EditStandardHoleSizes(QELEngine* engine)
{
    // Stays in scope through DoModal, so that the texts OnInitDialog loads come from the language
    // resources too.
    CLangResourceScope texts;
    const CString metric = HoleSizeTablePath(kMetricFile);
    const CString inch = HoleSizeTablePath(kInchFile);
    if (FileExists(metric) && FileExists(inch))
    {
        CHoleStdDrillSizeDlg dialog(nullptr, engine);
        dialog.DoModal();
        return;
    }
    MessageBoxW(nullptr, LoadText(kTablesMissing), L"Qelvane", MB_OK);
}

void CHoleStdDrillSizeDlg::OnHelpButton()
{
    // The help path comes from the engine and the callback from its host; without either the
    // button does nothing.
    if (m_engine == nullptr || m_engine->Host() == nullptr)
        return;
    const CString helpFile = m_engine->LanguageFolder() + L"/Qelvane.chm";
    // The host opens the help through the add-in's help callback; when it cannot, the
    // dialog opens the help file itself.
    if (!RunHostHelpCommand(m_engine->Host(), helpFile, L"1", m_engine->Cookie()))
        HtmlHelpW(GetSafeHwnd(), helpFile, HH_HELP_CONTEXT, 1);
}
