/*
 * Turns typed text, up-down steps and radio clicks into stored limits and process flags. Typed
 * text and steps follow one path: the value is brought to the stored unit, checked against its
 * range and, for the wall thicknesses, against the other wall, then stored through Keep and shown
 * in the field. Typed text has one more check at the end: if the new display reads as zero, the
 * old limit is stored again. Once past their opening checks, the handlers finish by updating the
 * modified indicator, so it follows any such undo.
 */
#include "ParameterInput.h"

#include "CLangResourceScope.h"
#include "ParameterText.h"

#include <CUnitConvertor.h>
#include <ParseLeadingNumber.h>

#include <algorithm>
#include <vector>

namespace
{
// Unit codes have a meaning only together with a kind: 0 is millimetres for a length and degrees
// for an angle, so the kind given to Convert must match the constants used.
constexpr int kMillimetres = 0;
constexpr int kMetres = 2;
constexpr int kInches = 3;
constexpr int kDegrees = 0;
constexpr int kFourthAngleUnit = 3;
constexpr double kStepWithoutHost = 0.1;
constexpr UINT kMinimumNotBelowMaximum = 81;
constexpr UINT kMaximumNotAboveMinimum = 80;
// The limits whose step shows every field again rather than their own.
constexpr int kRedrawAllFields[] = {7087, 7122, 7154};

CString WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // The extra place is for the terminating null, which the count given to GetWindowTextW
    // includes.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, buffer.data(), length + 1);
    return CString(buffer.data());
}

void ShowMessage(UINT id)
{
    CLangResourceScope scope;
    AfxMessageBox(id, MB_OK, 0);
}

double Convert(double value, int kind, int fromUnit, int toUnit)
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(value, kind, fromUnit, toUnit);
}

// Whether an angle text in a degrees-and-minutes form reads as no angle at all.
bool ReadsAsZeroAngle(const CString& text, int angleUnit)
{
    double parts[3] = {};
    paramtext::ParseAngleText(text, parts, angleUnit);
    // Seconds count only for unit 2. With parts 0, 0 and 30 the answer is true for unit 1 and
    // false for unit 2. The caller holds the language scope that ParseAngleText needs.
    return parts[0] == 0.0 && parts[1] == 0.0 && (angleUnit != 2 || parts[2] == 0.0);
}
} // namespace

ParameterInput::ParameterInput(RuleParamSet& params, FieldWindowLookup windows,
                               RuleParamCopy* partCopy)
    : m_params(params), m_windows(std::move(windows)), m_partCopy(partCopy)
{
}

void ParameterInput::Keep(int index, double value)
{
    // The block is addressed by table index, the part's copy by edit id. Both change here
    // together, so storing a limit past this method would let them drift apart.
    m_params.SetLimit(index, value);
    if (m_partCopy != nullptr)
        RuleParamSet::StoreParam(*m_partCopy, kRuleLimits[index].editId, value);
}

void ParameterInput::ValidateField(int fieldId)
{
    // Calling an empty std::function would throw, so a closed pane ends here.
    if (!m_windows)
        return;
    const int index = LimitIndexOfField(fieldId);
    const HWND field = m_windows(fieldId);
    if (index < 0 || field == nullptr)
        return;
    const CString text = WindowText(field);
    // A field left as it shows the held limit keeps the limit at full precision: reading
    // back the rounded text would change it, or refuse a wall thickness for its rounding.
    if (text == m_params.FieldText(index, m_params.Limit(index)))
    {
        m_params.UpdateModifiedIndicator(m_windows);
        return;
    }
    if (kRuleLimits[index].kind == LimitKind::angle)
        ValidateAngle(field, text);
    else
        ValidateNumber(index, field, text);
    m_params.UpdateModifiedIndicator(m_windows);
}

void ParameterInput::ValidateNumber(int index, HWND field, const CString& text)
{
    double value = ParseLeadingNumber(text);
    const double old = m_params.Limit(index);
    CString shown;
    if (kRuleLimits[index].kind == LimitKind::length)
    {
        const int documentUnit = m_params.LengthUnit();
        const CString suffix = paramtext::NumberSuffix(text);
        CString unitName;
        {
            CLangResourceScope scope;
            // A recognised unit overrides the document's: 0.5" typed in a millimetre document
            // becomes 12.7 before the range check. Without a recognised length unit the number is
            // taken in the document's unit.
            if (paramtext::ParseUnitSuffix(paramtext::kLengthKind, suffix))
                value = Convert(value, paramtext::kLengthKind, paramtext::UnitFromSuffix(suffix),
                                documentUnit);
            unitName = paramtext::GetLengthUnitName(documentUnit);
        }
        const double millimetres =
            Convert(value, paramtext::kLengthKind, documentUnit, kMillimetres);
        bool accepted = IsWithinLimitRange(index, millimetres);
        // The comparison is strict, so equal walls are refused: with a maximum of 3, a typed
        // minimum of 3 brings the message. A value outside its own range is refused without one.
        if (accepted && index == kMinimumWallLimit &&
            !(millimetres < m_params.Limit(kMaximumWallLimit)))
        {
            ShowMessage(kMinimumNotBelowMaximum);
            accepted = false;
        }
        else if (accepted && index == kMaximumWallLimit &&
                 !(millimetres > m_params.Limit(kMinimumWallLimit)))
        {
            ShowMessage(kMaximumNotAboveMinimum);
            accepted = false;
        }
        // From here value is only for display and stays in the document's unit, which is why a
        // refusal converts the old millimetres back.
        if (accepted)
            Keep(index, millimetres);
        else
            value = Convert(old, paramtext::kLengthKind, kMillimetres, documentUnit);
        CString format;
        // The doubled percent signs survive the first Format: two decimals give "%.2lf %s", which
        // the second Format fills with value and unit name.
        format.Format(L"%%.%dlf %%s", m_params.LengthDecimals());
        shown.Format(format, value, unitName.GetString());
    }
    else
    {
        if (IsWithinLimitRange(index, value))
            Keep(index, value);
        else
            value = old;
        shown = m_params.FieldText(index, value);
    }
    // A value too small for the shown decimal places would read as 0: the old one stays.
    if (ParseLeadingNumber(shown) == 0.0)
    {
        // Undoes the Keep above. With two decimals a typed 0.001 passes the range check and is
        // stored, but shows as 0.00, so the old limit goes back into the block and the part's
        // copy.
        Keep(index, old);
        shown = m_params.FieldText(index, old);
    }
    SetWindowTextW(field, shown);
}

void ParameterInput::ValidateAngle(HWND field, const CString& text)
{
    // The index can be fixed because the limit table has a single row of the angle kind.
    const int index = kAngularToleranceLimit;
    const int angleUnit = m_params.AngleUnit();
    const double old = m_params.Limit(index);
    CString typed = text;
    typed.Trim();

    double parts[3] = {};
    int form = -1;
    {
        CLangResourceScope scope;
        form = paramtext::ParseAngleText(typed, parts, angleUnit);
    }
    const CUnitConvertor convertor;
    bool hasAngle = true;
    double degrees = 0.0;
    // The form that was read decides the conversion, not the field's unit, so minutes may be typed
    // into a field showing plain degrees. Unreadable text takes the default branch and leaves the
    // limit alone.
    switch (form)
    {
    case 0:
        degrees = parts[0];
        break;
    case kFourthAngleUnit:
        degrees = Convert(parts[0], paramtext::kAngleKind, kFourthAngleUnit, kDegrees);
        break;
    case 1:
    case 2:
        degrees = convertor.ConversionFromDegMinSec(parts[0], parts[1], parts[2]);
        break;
    default:
        hasAngle = false;
        break;
    }
    if (hasAngle && IsWithinLimitRange(index, degrees))
        Keep(index, degrees);

    // A unit code outside 0 to 3 gets no display form here; the trimmed text is put back as typed,
    // whether or not its angle was accepted.
    const bool knownUnit = angleUnit >= 0 && angleUnit <= kFourthAngleUnit;
    auto shownFor = [&](double value)
    { return knownUnit ? m_params.FieldText(index, value) : typed; };
    // Reading the limit back covers both outcomes: the new angle if it was kept, the old one if
    // not.
    CString shown = shownFor(m_params.Limit(index));
    bool readsAsZero = false;
    if (angleUnit == 0 || angleUnit == kFourthAngleUnit)
    {
        readsAsZero = ParseLeadingNumber(shown) == 0.0;
    }
    else if (angleUnit == 1 || angleUnit == 2)
    {
        CLangResourceScope scope;
        readsAsZero = ReadsAsZeroAngle(shown, angleUnit);
    }
    if (readsAsZero)
    {
        Keep(index, old);
        shown = shownFor(old);
    }
    SetWindowTextW(field, shown);
}

double ParameterInput::LengthStep(IVortell* host, int lengthUnit)
{
    double metres = 0.0;
    const LONG preference = lengthUnit == kInches ? voPrefLengthStepInch : voPrefLengthStep;
    // The preference arrives in metres, so 0.001 becomes a step of 1 mm. The fallback skips the
    // conversion and is already in millimetres.
    if (host == nullptr || FAILED(host->GetUserPreferenceDouble(preference, &metres)))
        return kStepWithoutHost;
    return Convert(metres, paramtext::kLengthKind, kMetres, kMillimetres);
}

double ParameterInput::AngleStep(IVortell* host)
{
    double step = 0.0;
    // The fallback is returned as degrees, without the conversion that the host's value goes
    // through.
    if (host == nullptr || FAILED(host->GetUserPreferenceDouble(voPrefAngleStep, &step)))
        return kStepWithoutHost;
    return Convert(step, paramtext::kAngleKind, kFourthAngleUnit, kDegrees);
}

void ParameterInput::Spin(IVortell* host, int fieldId, BOOL increase)
{
    if (!m_windows || host == nullptr)
        return;
    const double lengthStep = LengthStep(host, m_params.LengthUnit());
    const double angleStep = AngleStep(host);
    const int index = LimitIndexOfField(fieldId);
    if (index >= 0)
    {
        // Ratios, percentages and both wall thicknesses move by 1 whatever the host prefers; for
        // the walls that is 1 mm, also in an inch document.
        double step = 1.0;
        if (kRuleLimits[index].kind == LimitKind::angle)
            step = angleStep;
        else if (kRuleLimits[index].kind == LimitKind::length && index != kMinimumWallLimit &&
                 index != kMaximumWallLimit)
            step = lengthStep;
        // The step works on the stored limit, not on the field's text. A ratio of 1 stepped down
        // gives 0, which lies outside the range, so it stays 1.
        const double stepped = m_params.Limit(index) + (increase ? step : -step);
        bool accepted = IsWithinLimitRange(index, stepped);
        // With walls of 2 and 3, stepping the minimum up gives 3, which is not below the maximum
        // and is refused.
        if (accepted && index == kMinimumWallLimit &&
            !(stepped < m_params.Limit(kMaximumWallLimit)))
        {
            ShowMessage(kMinimumNotBelowMaximum);
            accepted = false;
        }
        else if (accepted && index == kMaximumWallLimit &&
                 !(stepped > m_params.Limit(kMinimumWallLimit)))
        {
            ShowMessage(kMaximumNotAboveMinimum);
            accepted = false;
        }
        if (accepted)
        {
            Keep(index, stepped);
            if (std::find(std::begin(kRedrawAllFields), std::end(kRedrawAllFields), fieldId) !=
                std::end(kRedrawAllFields))
                m_params.ShowRuleParameters(m_windows);
            else if (const HWND field = m_windows(fieldId))
                SetWindowTextW(field, m_params.FieldText(index, stepped));
        }
    }
    m_params.UpdateModifiedIndicator(m_windows);
}

void ParameterInput::ProcessRadioClicked(int radioId, const std::function<void()>& showSettingsView)
{
    if (!m_windows)
        return;
    const HWND radio = m_windows(radioId);
    // A missing window gives -1, which matches neither check state, so the flags read below pass
    // through unchanged.
    const LRESULT state = radio != nullptr ? SendMessageW(radio, BM_GETCHECK, 0, 0) : -1;
    int turned = m_params.Turned();
    int sheetMetal = m_params.SheetMetal();
    int moulded = m_params.Moulded();
    if (state == BST_CHECKED)
    {
        switch (radioId)
        {
        case RuleParamSet::kTurnedRadioId:
            turned = 1;
            sheetMetal = 0;
            moulded = 0;
            break;
        case RuleParamSet::kMilledRadioId:
            turned = 0;
            sheetMetal = 0;
            moulded = 0;
            break;
        case RuleParamSet::kSheetMetalRadioId:
            turned = 0;
            sheetMetal = 1;
            moulded = 0;
            break;
        case RuleParamSet::kMouldedRadioId:
            turned = 0;
            sheetMetal = 0;
            moulded = 1;
            break;
        default:
            break;
        }
    }
    else if (state == BST_UNCHECKED)
    {
        // Milled has no branch because it is the state with all three flags at 0; unchecking it
        // has nothing to clear.
        if (radioId == RuleParamSet::kTurnedRadioId)
            turned = 0;
        else if (radioId == RuleParamSet::kSheetMetalRadioId)
            sheetMetal = 0;
        else if (radioId == RuleParamSet::kMouldedRadioId)
            moulded = 0;
    }
    // The flags are stored before the callback runs, so a view that reads them from the block
    // finds the new process.
    m_params.SetProcessFlags(turned, sheetMetal, moulded);

    if (showSettingsView)
        showSettingsView();
    // Only milled and turned parts reach this call; for the other two processes the turning fields
    // keep the state they had.
    if (sheetMetal == 0 && moulded == 0)
        m_params.EnableTurningFields(m_windows, turned != 0);
    if (m_partCopy != nullptr)
    {
        m_partCopy->turned = turned;
        m_partCopy->sheetMetal = sheetMetal;
        m_partCopy->moulded = moulded;
    }
    m_params.UpdateModifiedIndicator(m_windows);
}
