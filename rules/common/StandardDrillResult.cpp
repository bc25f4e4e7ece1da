/*
 * Composes a result's message from diameters and the smaller and larger sizes that go with them,
 * each joined into a list and followed by the unit label. The constructor does all the formatting
 * with one of three language strings, and getMessage hands out the finished text. Strings and
 * number formatting come from g_pQelRulesApp, which must be set beforehand.
 */
#include "StandardDrillResult.h"

#include "CQelRulesApp.h"
#include "GeomTolerance.h"
#include "UnitNames.h"

namespace
{
constexpr UINT kOneSize = 117;
constexpr UINT kSeveralSizes = 155;
constexpr UINT kNoSmallerSize = 171;

// The numbers joined by ", ".
CString ListText(const std::vector<double>& values, std::size_t count)
{
    CString text;
    for (std::size_t i = 0; i < count; ++i)
    {
        // A list shorter than the diameters is filled up with 0, so the texts stay aligned by
        // position.
        const double value = i < values.size() ? values[i] : 0.0;
        text += (i == 0 ? L"" : L", ") + g_pQelRulesApp->FormatNumber(value, false);
    }
    return text;
}
} // namespace

StandardDrillResult::StandardDrillResult(const std::vector<QELEntityId>& entities,
                                         const std::vector<double>& diameters,
                                         const std::vector<double>& smallerSizes,
                                         const std::vector<double>& largerSizes, LONG lengthUnit)
    : QELResult(entities)
{
    // Without diameters the message stays empty.
    if (diameters.empty())
        return;
    const std::size_t count = diameters.size();
    const CString unit = GetUnitLabel(lengthUnit);
    const CString diameterText = ListText(diameters, count);
    const CString largerText = ListText(largerSizes, count);
    // One missing or near-zero smaller size is enough to drop the smaller list from the whole
    // message.
    bool hasSmaller = true;
    for (std::size_t i = 0; i < count; ++i)
        if (!(i < smallerSizes.size() && smallerSizes[i] >= GeomTolerance))
            hasSmaller = false;
    if (!hasSmaller)
    {
        message.Format(g_pQelRulesApp->LoadText(kNoSmallerSize), diameterText.GetString(),
                       unit.GetString(), largerText.GetString(), unit.GetString());
        return;
    }
    const CString smallerText = ListText(smallerSizes, count);
    message.Format(g_pQelRulesApp->LoadText(count == 1 ? kOneSize : kSeveralSizes),
                   diameterText.GetString(), unit.GetString(), smallerText.GetString(),
                   unit.GetString(), largerText.GetString(), unit.GetString());
}

StandardDrillResult::~StandardDrillResult() = default;

// The pointer refers to the object's own text and must not outlive it.
const wchar_t* StandardDrillResult::getMessage() const
{
    return message.GetString();
}
