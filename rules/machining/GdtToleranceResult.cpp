/*
 * Words the finding for a tolerance in the units the application is set to, while value and limit
 * arrive in millimetres or degrees. The constructor does all of it: it gives the base an empty
 * text, converts where the unit asks for it, and then fills in the message. Lengths share one
 * text; angles choose theirs by the angle unit, with degree-minute forms going through a split
 * that carries rounded-up parts.
 */
#include "GdtToleranceResult.h"

#include <CUnitConvertor.h>
#include <UnitNames.h>

#include <cmath>

namespace
{
constexpr UINT kValueMessageId = 130;
constexpr UINT kDegMinMessageId = 30;
constexpr UINT kDegMinSecMessageId = 31;
constexpr int kLengthKind = 1;
constexpr int kAngleKind = 2;
constexpr LONG kMillimetres = 0;
constexpr LONG kDegrees = 0;
constexpr LONG kDegMin = 1;
constexpr LONG kDegMinSec = 2;
constexpr LONG kSextants = 3;

CString Angle(double value)
{
    return g_pQelRulesApp->FormatAngleNumber(value);
}

// Degrees split into whole degrees and minutes (form 1) or degrees, minutes and seconds
// (form 2). A last part that the angle's decimal places would show as 60 carries into the
// part before it, so that 2 degrees read back from seconds do not show as 1 deg 59 min
// 60 sec.
void SplitForDisplay(double parts[3], double degrees, int form)
{
    // The parts are filled from index 0, and form is also the index of the last part in use: 1 for
    // minutes, 2 for seconds.
    CUnitConvertor().ConversionToDegMinSec(parts, degrees, form);
    const double scale = std::pow(10.0, g_pQelRulesApp->angleDecimals);
    // The walk runs from the last part to the first because one carry can cause another: 1, 59,
    // 59.999 at two decimals becomes 1, 60, 0 and then 2, 0, 0. It stops at the first part that
    // stays below 60.
    for (int i = form; i > 0; --i)
    {
        // The test rounds as the display would: at two decimals 59.996 gives 60 and carries, while
        // 59.99 stays. The absolute value lets negative angles carry too, away from zero.
        if (std::abs(std::round(parts[i] * scale) / scale) < 60.0)
            break;
        // What is left over shows as 0 at these decimal places.
        parts[i - 1] += parts[i] < 0.0 ? -1.0 : 1.0;
        parts[i] = 0.0;
    }
}
} // namespace

GdtToleranceResult::GdtToleranceResult(const std::vector<QELEntityId>& entities, double value,
                                       double limit, int angular)
    : CMachiningResult(entities, CString()), angular(angular), toleranceValue(value),
      toleranceLimit(limit)
{
    const LONG lengthUnit = g_pQelRulesApp->lengthUnit;
    const LONG angleUnit = g_pQelRulesApp->angleUnit;
    CString lengthName;
    CString angleName;
    GetLengthUnitName(lengthUnit, lengthName);
    GetAngleUnitName(angleUnit, angleName);
    const CUnitConvertor convertor;

    if (angular == 0)
    {
        // The stored value and limit are overwritten, so for lengths they end up in the document's
        // unit, matching the message: 25.4 mm is kept as 1 when the unit is inches.
        toleranceValue =
            convertor.ConversionFromOneUnitToAnother(value, kLengthKind, kMillimetres, lengthUnit);
        toleranceLimit =
            convertor.ConversionFromOneUnitToAnother(limit, kLengthKind, kMillimetres, lengthUnit);
        message = FormatMessageText(kValueMessageId,
                                    g_pQelRulesApp->FormatNumber(toleranceValue, true), lengthName,
                                    g_pQelRulesApp->FormatNumber(toleranceLimit, true), lengthName);
        return;
    }
    // In the degree and degree-minute cases the stored numbers stay decimal degrees and just the
    // text differs; the sextant case converts them as well. Another unit leaves the message as the
    // base constructor set it.
    switch (angleUnit)
    {
    case kDegrees:
        message =
            FormatMessageText(kValueMessageId, Angle(value), angleName, Angle(limit), angleName);
        break;
    case kDegMin:
    case kDegMinSec:
    {
        const int form = angleUnit == kDegMin ? 1 : 2;
        double v[3] = {0.0, 0.0, 0.0};
        double l[3] = {0.0, 0.0, 0.0};
        SplitForDisplay(v, value, form);
        SplitForDisplay(l, limit, form);
        message = angleUnit == kDegMin
                      ? FormatMessageText(kDegMinMessageId, Angle(v[0]), Angle(v[1]), Angle(l[0]),
                                          Angle(l[1]))
                      : FormatMessageText(kDegMinSecMessageId, Angle(v[0]), Angle(v[1]),
                                          Angle(v[2]), Angle(l[0]), Angle(l[1]), Angle(l[2]));
        break;
    }
    case kSextants:
        toleranceValue =
            convertor.ConversionFromOneUnitToAnother(value, kAngleKind, kDegrees, kSextants);
        toleranceLimit =
            convertor.ConversionFromOneUnitToAnother(limit, kAngleKind, kDegrees, kSextants);
        message = FormatMessageText(kValueMessageId, Angle(toleranceValue), angleName,
                                    Angle(toleranceLimit), angleName);
        break;
    default:
        break;
    }
}

GdtToleranceResult::~GdtToleranceResult() = default;
