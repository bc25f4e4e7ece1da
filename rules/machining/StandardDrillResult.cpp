/*
 * Words the finding for hole diameters that match no standard size and stores it with the faces.
 * MessageOf joins the diameters and their neighbouring sizes into text, names the unit and picks
 * one of three messages. The three lists run in parallel: entry i of each belongs to the same
 * diameter.
 */
#include "StandardDrillResult.h"

#include <GeomTolerance.h>
#include <UnitNames.h>

#include <algorithm>

namespace
{
constexpr UINT kOneDiameterMessageId = 117;
constexpr UINT kDiametersMessageId = 155;
constexpr UINT kNoSmallerSizeMessageId = 171;

// The numbers joined by ", ", each written with "%lf" and trimmed.
CString JoinedNumbers(const std::vector<double>& values, std::size_t count)
{
    CString text;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i > 0)
            text += L", ";
        text += g_pQelRulesApp->FormatNumber(values[i], false);
    }
    return text;
}

// The numbers must already be in the unit of unitCode, since only its name is looked up and
// nothing is converted.
CString MessageOf(const std::vector<double>& diameters, const std::vector<double>& smaller,
                  const std::vector<double>& larger, LONG unitCode)
{
    const std::size_t count = diameters.size();
    // Longer neighbour lists are cut to the number of diameters; a shorter one would be read past
    // its end, so the text stays empty instead.
    if (count == 0 || smaller.size() < count || larger.size() < count)
        return CString();
    CString unit;
    GetLengthUnitName(unitCode, unit);
    const CString diameterText = JoinedNumbers(diameters, count);
    const CString largerText = JoinedNumbers(larger, count);
    // A smaller size below GeomTolerance means there is none. One such entry switches the whole
    // message to the form without smaller sizes, even when other diameters have one.
    const bool noSmaller = std::any_of(smaller.begin(), smaller.begin() + count,
                                       [](double size) { return size < GeomTolerance; });
    if (noSmaller)
        return CMachiningResult::FormatMessageText(kNoSmallerSizeMessageId, diameterText, unit,
                                                   largerText, unit);
    return CMachiningResult::FormatMessageText(
        count == 1 ? kOneDiameterMessageId : kDiametersMessageId, diameterText, unit,
        JoinedNumbers(smaller, count), unit, largerText, unit);
}
} // namespace

StandardDrillResult::StandardDrillResult(const std::vector<QELEntityId>& faces,
                                         const std::vector<double>& diameters,
                                         const std::vector<double>& smaller,
                                         const std::vector<double>& larger, LONG unitCode)
    : CMachiningResult(faces, MessageOf(diameters, smaller, larger, unitCode))
{
}

StandardDrillResult::~StandardDrillResult() = default;
