/*
 * Holds one set of rule limits in millimetres and degrees, together with the process flags and the
 * drill texts, and moves it between the registry key, the pane's fields and the copies kept per
 * part. CreateKey must run before loading or saving, since both return at once without a key.
 * Values turn into document units only on the way out, either as field text or as the numbers a
 * run receives. That same field text also decides whether a field was edited and whether a limit
 * counts as modified, so a change to the formatting reaches all three uses.
 */
#include "RuleParamSet.h"

#include "CLangResourceScope.h"
#include "LoadText.h"
#include "ParameterText.h"

#include <CUnitConvertor.h>
#include <ParseLeadingNumber.h>

#include <cmath>

namespace
{
constexpr double kDefaultDrillTolerance = 0.01;
// The null entry stands at the tolerance's place: that text is printed from the number by
// SetDrillTolerance, so the loops over these defaults must not assign it.
constexpr const wchar_t* kDefaultDrillTexts[] = {L"Metric Unit", L"DocumentUnit", nullptr, L"mm"};
constexpr int kDrillToleranceText = 2;
constexpr UINT kDegreeMark = 61569;
constexpr int kMillimetres = 0;
constexpr int kDegrees = 0;
constexpr int kFourthAngleUnit = 3;
// Caption positions of the values that are not limits.
constexpr int kDrillTableCaption = 13;
constexpr int kDrillUnitModeCaption = 14;
constexpr int kDrillToleranceCaption = 15;
constexpr int kDrillUnitCaption = 16;
// The fields enabled only for turned parts: corner radius and bore relief with their
// up-down controls.
constexpr int kTurningFieldIds[] = {7094, 7081, 7090, 7095};
constexpr const wchar_t* kMessageTitle = L"Qelvane";

CString FormatNumber(const CString& format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Whether value, printed with format, reads as 60 or more: minutes or seconds that carry.
bool ShowsAsSixty(const CString& format, double value)
{
    // The printed text is tested, not the value, because rounding happens in printing: at two
    // places 59.996 prints as 60.00 and counts, while 59.994 prints as 59.99 and does not.
    return ParseLeadingNumber(FormatNumber(format, value)) >= 60.0;
}

CString WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One element more than the text length leaves room for the terminator, so an empty window
    // still gives a valid buffer and an empty string.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, buffer.data(), length + 1);
    return CString(buffer.data());
}

// Calling an empty std::function throws, so a closed pane is answered here with a null window,
// which the callers skip.
HWND WindowOf(const FieldWindowLookup& windows, int controlId)
{
    return windows ? windows(controlId) : nullptr;
}

void ShowMessage(UINT id)
{
    CLangResourceScope scope;
    MessageBoxW(nullptr, LoadText(id), kMessageTitle, MB_OK | MB_ICONWARNING);
}
} // namespace

// The formats and names that depend on the document's units, loaded once per pass so that a loop
// over the limits does not load the same strings for each field.
struct RuleParamSet::DisplayTexts
{
    CString lengthFormat;
    CString angleFormat;
    CString lengthName;
    CString angleName;
    CString degreeMark;
};

RuleParamSet::RuleParamSet()
{
    for (int index = 0; index < kLimitCount; ++index)
        m_limits[index] = kRuleLimits[index].defaultValue;
    for (int text = 0; text < 4; ++text)
    {
        if (kDefaultDrillTexts[text] != nullptr)
            m_standardDrillTexts[text] = kDefaultDrillTexts[text];
    }
    SetDrillTolerance(kDefaultDrillTolerance);
}

RuleParamSet::~RuleParamSet() = default;

PartProcess RuleParamSet::Process() const
{
    // The order of the tests matters only when several flags are set, which SetProcessFlags allows
    // and SetProcess does not. With no flag set the process is milled.
    if (m_sheetMetal != 0)
        return PartProcess::sheetMetal;
    if (m_turned != 0)
        return PartProcess::turned;
    if (m_moulded != 0)
        return PartProcess::moulded;
    return PartProcess::milled;
}

void RuleParamSet::SetProcess(PartProcess process)
{
    SetProcessFlags(process == PartProcess::turned, process == PartProcess::sheetMetal,
                    process == PartProcess::moulded);
}

void RuleParamSet::SetProcessFlags(int turned, int sheetMetal, int moulded)
{
    m_turned = turned;
    m_sheetMetal = sheetMetal;
    m_moulded = moulded;
}

void RuleParamSet::SetDocumentUnits(int lengthUnit, int lengthDecimals, int angleUnit,
                                    int angleDecimals)
{
    // Fields already on show keep their old text until ShowRuleParameters runs again.
    m_lengthUnit = lengthUnit;
    m_lengthDecimals = lengthDecimals;
    m_angleUnit = angleUnit;
    m_angleDecimals = angleDecimals;
}

void RuleParamSet::SetStandardDrillText(int index, const CString& text)
{
    if (index >= 0 && index < 4)
        m_standardDrillTexts[index] = text;
}

void RuleParamSet::SetDrillTolerance(double tolerance)
{
    // Number and text change together because a save writes the number while the rules receive the
    // text. The format prints six places, so 0.01 becomes 0.010000.
    m_drillTolerance = tolerance;
    m_standardDrillTexts[kDrillToleranceText].Format(L"%lf", tolerance);
}

void RuleParamSet::GetStdDrillParameters(std::array<CString, 4>& texts)
{
    for (int text = 0; text < 4; ++text)
    {
        if (!m_standardDrillTexts[text].IsEmpty())
            continue;
        // An empty tolerance text resets the number as well, so a tolerance set earlier gives way
        // to the default.
        if (text == kDrillToleranceText)
            SetDrillTolerance(kDefaultDrillTolerance);
        else
            m_standardDrillTexts[text] = kDefaultDrillTexts[text];
    }
    texts = m_standardDrillTexts;
}

void RuleParamSet::CreateKey()
{
    CLangResourceScope scope;
    std::array<CString, CChkbldsetting::kCaptionCount> captions;
    for (int caption = 0; caption < CChkbldsetting::kCaptionCount; ++caption)
        captions[caption] = LoadText(CChkbldsetting::kCaptionIds[caption]);
    m_key = std::make_unique<CChkbldsetting>(L"ADDIN", captions);
    // A new key starts with a clean record, so its first failed save is reported even if the
    // earlier key's failure already was.
    m_saveFailureShown = false;
}

void RuleParamSet::LoadRuleParameters()
{
    if (!m_key)
        return;
    CLangResourceScope scope;
    // The values of a key that cannot be opened hold their defaults, not what is stored:
    // nothing of them is taken.
    if (!m_key->Load())
    {
        ShowMessage(kLoadFailedMessage);
        return;
    }
    // Stored values are gathered in a copy, so the limits held until now are still at hand when
    // the wall pair has to be put back.
    std::array<double, kLimitCount> stored = m_limits;
    for (int index = 0; index < kLimitCount; ++index)
    {
        // Declared inside the loop so that no limit can inherit the value read for the one before
        // it.
        double value = 0.0;
        m_key->GetDoubleValue(LoadText(kRuleLimits[index].valueNameId), &value);
        if (IsWithinLimitRange(index, value))
            stored[index] = value;
    }
    // The wall thicknesses are taken only as an ordered pair.
    if (stored[kMinimumWallLimit] >= stored[kMaximumWallLimit])
    {
        // Both go back together, since keeping one stored value could break the order against the
        // other held one. With 2 and 5 held, a stored pair of 6 and 4 leaves 2 and 5; an equal
        // pair is refused too.
        stored[kMinimumWallLimit] = m_limits[kMinimumWallLimit];
        stored[kMaximumWallLimit] = m_limits[kMaximumWallLimit];
    }
    m_limits = stored;

    const auto& captions = CChkbldsetting::kCaptionIds;
    m_key->GetStringValue(LoadText(captions[kDrillTableCaption]), &m_standardDrillTexts[0]);
    m_key->GetStringValue(LoadText(captions[kDrillUnitModeCaption]), &m_standardDrillTexts[1]);
    double tolerance = 0.0;
    m_key->GetDoubleValue(LoadText(captions[kDrillToleranceCaption]), &tolerance);
    // The comparison is false for NaN and the second test refuses infinity, so either leaves the
    // current tolerance and its text unchanged.
    if (tolerance > 0 && std::isfinite(tolerance))
        SetDrillTolerance(tolerance);
    m_key->GetStringValue(LoadText(captions[kDrillUnitCaption]), &m_standardDrillTexts[3]);

    int partType = 0;
    m_key->GetIntValue(CChkbldsetting::kPartTypeName, &partType);
    // The number is checked before the cast, so a stored value outside the enumeration leaves the
    // process flags alone. A process added after moulded or before milled needs these bounds
    // moved.
    if (partType >= static_cast<int>(PartProcess::milled) &&
        partType <= static_cast<int>(PartProcess::moulded))
        SetProcess(static_cast<PartProcess>(partType));
}

void RuleParamSet::SaveRuleParameters()
{
    if (!m_key)
        return;
    CLangResourceScope scope;
    for (int index = 0; index < kLimitCount; ++index)
        m_key->SetDoubleValue(LoadText(kRuleLimits[index].valueNameId), m_limits[index]);
    const auto& captions = CChkbldsetting::kCaptionIds;
    m_key->SetStringValue(LoadText(captions[kDrillTableCaption]), m_standardDrillTexts[0]);
    m_key->SetStringValue(LoadText(captions[kDrillUnitModeCaption]), m_standardDrillTexts[1]);
    m_key->SetDoubleValue(LoadText(captions[kDrillToleranceCaption]), m_drillTolerance);
    m_key->SetStringValue(LoadText(captions[kDrillUnitCaption]), m_standardDrillTexts[3]);
    // The three flags are stored as one process number, so a combination of flags comes back from
    // a load as a single flag.
    m_key->SetIntValue(CChkbldsetting::kPartTypeName, static_cast<int>(Process()));
    if (m_key->Save())
    {
        m_saveFailureShown = false;
    }
    else if (!m_saveFailureShown)
    {
        // Set before the message box opens, because the box dispatches messages while it is up and
        // a save made meanwhile would otherwise report the failure again.
        m_saveFailureShown = true;
        ShowMessage(kSaveFailedMessage);
    }
}

double RuleParamSet::InDocumentUnit(int index) const
{
    // Only lengths and angles have units; ratios and percentages are returned as held.
    const CUnitConvertor convertor;
    switch (kRuleLimits[index].kind)
    {
    case LimitKind::length:
        return convertor.ConversionFromOneUnitToAnother(m_limits[index], paramtext::kLengthKind,
                                                        kMillimetres, m_lengthUnit);
    case LimitKind::angle:
        return convertor.ConversionFromOneUnitToAnother(m_limits[index], paramtext::kAngleKind,
                                                        kDegrees, m_angleUnit);
    default:
        return m_limits[index];
    }
}

void RuleParamSet::ReadRuleParameterFields(const FieldWindowLookup& windows, double values[7]) const
{
    if (!windows)
        return;
    const DisplayTexts texts = LoadDisplayTexts();
    // Advances for every limit of the process, with or without a window, so each value keeps its
    // position in the caller's array.
    int value = 0;
    for (const int index : ProcessFieldLimits(Process()))
    {
        const HWND field = kRuleLimits[index].kind == LimitKind::angle
                               ? nullptr
                               : windows(kRuleLimits[index].editId);
        if (field == nullptr)
        {
            // The angle is never read from its field.
            values[value++] = InDocumentUnit(index);
            continue;
        }
        // A limit of 3.176 mm shows as 3.18 mm at two places. Left untouched, the texts match and
        // the run receives 3.176; typed over as plain 3.18, they differ and the typed number is
        // taken, already in the document's unit.
        const CString shown = WindowText(field);
        values[value++] = shown == FieldText(texts, index, m_limits[index])
                              ? InDocumentUnit(index)
                              : ParseLeadingNumber(shown);
    }
}

RuleParamSet::DisplayTexts RuleParamSet::LoadDisplayTexts() const
{
    CLangResourceScope scope;
    DisplayTexts texts;
    // The doubled percent sign survives this first formatting: two decimals give %.2lf, which
    // FieldText then uses to print the value.
    texts.lengthFormat.Format(L"%%.%dlf", m_lengthDecimals);
    texts.angleFormat.Format(L"%%.%dlf", m_angleDecimals);
    UINT lengthNameId = 0;
    paramtext::LengthUnitStringId(m_lengthUnit, lengthNameId);
    texts.lengthName = LoadText(lengthNameId);
    UINT angleNameId = 0;
    paramtext::AngleUnitStringId(m_angleUnit, angleNameId);
    texts.angleName = LoadText(angleNameId);
    texts.degreeMark = LoadText(kDegreeMark);
    return texts;
}

CString RuleParamSet::FieldText(int index, double value) const
{
    return FieldText(LoadDisplayTexts(), index, value);
}

CString RuleParamSet::FieldText(const DisplayTexts& texts, int index, double value) const
{
    const CUnitConvertor convertor;
    const CString& length = texts.lengthFormat;
    const CString& angle = texts.angleFormat;
    CString text;
    switch (kRuleLimits[index].kind)
    {
    case LimitKind::ratio:
        text.Format(length, value);
        break;
    case LimitKind::percent:
        // The percent sign is passed as an argument because a bare one in the format would start
        // another conversion.
        text.Format(length + L" %s", value, L"%");
        break;
    case LimitKind::length:
        text.Format(length + L" %s",
                    convertor.ConversionFromOneUnitToAnother(value, paramtext::kLengthKind,
                                                             kMillimetres, m_lengthUnit),
                    texts.lengthName.GetString());
        break;
    case LimitKind::angle:
        // Unit 1 shows degrees and minutes, unit 2 adds seconds.
        if (m_angleUnit == 1 || m_angleUnit == 2)
        {
            double parts[3] = {};
            convertor.ConversionToDegMinSec(parts, value, m_angleUnit);
            // What rounds to 60 at the shown places carries into the next part.
            if (m_angleUnit == 2 && ShowsAsSixty(angle, parts[2]))
            {
                parts[2] = 0.0;
                parts[1] += 1.0;
            }
            if (ShowsAsSixty(angle, parts[1]))
            {
                parts[1] = 0.0;
                parts[0] += 1.0;
            }
            if (m_angleUnit == 1)
                text.Format(angle + L"%s" + angle + L"%s", parts[0], texts.degreeMark.GetString(),
                            parts[1], L"'");
            else
                text.Format(angle + L"%s" + angle + L"%s" + angle + L"%s", parts[0],
                            texts.degreeMark.GetString(), parts[1], L"'", parts[2], L"\"");
        }
        else if (m_angleUnit == kFourthAngleUnit)
        {
            text.Format(angle + L" %s",
                        convertor.ConversionFromOneUnitToAnother(value, paramtext::kAngleKind,
                                                                 kDegrees, kFourthAngleUnit),
                        texts.angleName.GetString());
        }
        else
        {
            // The remaining unit codes print the held degrees without conversion.
            text.Format(angle + L" %s", value, texts.angleName.GetString());
        }
        break;
    }
    return text;
}

void RuleParamSet::ShowRuleParameters(const FieldWindowLookup& windows) const
{
    if (!windows)
        return;
    const DisplayTexts texts = LoadDisplayTexts();
    // Fills the fields of all limits, not just those of the chosen process, so each is current
    // when the user switches process.
    for (int index = 0; index < kLimitCount; ++index)
    {
        if (const HWND field = windows(kRuleLimits[index].editId))
            SetWindowTextW(field, FieldText(texts, index, m_limits[index]));
    }
}

void RuleParamSet::ShowProcessSelection(const FieldWindowLookup& windows) const
{
    if (!windows)
        return;
    const int checked = m_turned != 0       ? kTurnedRadioId
                        : m_sheetMetal != 0 ? kSheetMetalRadioId
                        : m_moulded != 0    ? kMouldedRadioId
                                            : kMilledRadioId;
    EnableTurningFields(windows, m_turned != 0);
    if (const HWND radio = windows(checked))
        SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK on one radio button does not clear the others of its group, so each is cleared
    // here.
    for (const int id : {kMilledRadioId, kTurnedRadioId, kSheetMetalRadioId, kMouldedRadioId})
    {
        if (id == checked)
            continue;
        if (const HWND radio = windows(id))
            SendMessageW(radio, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void RuleParamSet::EnableTurningFields(const FieldWindowLookup& windows, BOOL enable) const
{
    for (const int id : kTurningFieldIds)
    {
        if (const HWND field = WindowOf(windows, id))
            EnableWindow(field, enable);
    }
}

std::vector<int> RuleParamSet::ProcessLimits() const
{
    // The numbers are positions in kRuleLimits and must follow any reordering of that table.
    if (m_sheetMetal != 0)
        return {7, 8, 9, 10, 11, 12};
    if (m_moulded != 0)
        return {kMinimumWallLimit, kMaximumWallLimit};
    if (m_turned != 0)
        return {0, 1, 2, 3, 4, 5, 6};
    // The turning limits 3 and 4 are not the milled process's.
    return {0, 1, 2, 5, 6};
}

void RuleParamSet::ResetRuleParameters(const FieldWindowLookup& windows)
{
    // The defaults are restored even when the lookup is empty; only the display steps are then
    // skipped. Nothing is written to the registry here.
    for (const int index : ProcessLimits())
        m_limits[index] = kRuleLimits[index].defaultValue;
    ShowRuleParameters(windows);
    ShowProcessSelection(windows);
    if (const HWND reset = WindowOf(windows, kResetButtonId))
        ShowWindow(reset, SW_HIDE);
}

bool RuleParamSet::IsModified() const
{
    const DisplayTexts texts = LoadDisplayTexts();
    for (const int index : ProcessLimits())
    {
        // NaN counts as modified without being formatted. Otherwise the shown texts decide: at two
        // places 1.004 against a default of 1 both read 1.00 and count as unmodified, while at
        // three places they differ.
        if (std::isnan(m_limits[index]) ||
            FieldText(texts, index, m_limits[index]) !=
                FieldText(texts, index, kRuleLimits[index].defaultValue))
            return true;
    }
    return false;
}

void RuleParamSet::UpdateModifiedIndicator(const FieldWindowLookup& windows) const
{
    if (const HWND reset = WindowOf(windows, kResetButtonId))
        ShowWindow(reset, IsModified() ? SW_SHOW : SW_HIDE);
}

RuleParamCopy RuleParamSet::Copy() const
{
    // Units, drill texts and the tolerance are not part of a copy, so Restore leaves them as they
    // are.
    RuleParamCopy copy;
    copy.limits = m_limits;
    copy.turned = m_turned;
    copy.sheetMetal = m_sheetMetal;
    copy.moulded = m_moulded;
    return copy;
}

void RuleParamSet::Restore(const RuleParamCopy& copy)
{
    m_limits = copy.limits;
    // The flags are put back exactly as copied, including a combination that SetProcess could not
    // produce. The pane is not redrawn; that takes the Show methods.
    SetProcessFlags(copy.turned, copy.sheetMetal, copy.moulded);
}

void RuleParamSet::StoreParam(RuleParamCopy& copy, int editId, double value)
{
    // A negative index means that the field belongs to no limit. The value is stored without a
    // range check, and only the given copy changes, not the set in use.
    const int index = LimitIndexOfField(editId);
    if (index >= 0)
        copy.limits[index] = value;
}
