/*
 * Makes the finding for a corner radius that fails its limit. Both lengths arrive in metres and
 * are converted to the application's current length unit for the message.
 */
#include "TurnCornerRadiusResult.h"

#include <CUnitConvertor.h>
#include <UnitNames.h>

namespace
{
constexpr UINT kMessageId = 121;
constexpr int kLengthKind = 1;
constexpr LONG kMetres = 2;

double InDocumentUnit(double metres)
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(metres, kLengthKind, kMetres,
                                                           g_pQelRulesApp->lengthUnit);
}

CString Message(double radius, double limit)
{
    CString unit;
    GetLengthUnitName(g_pQelRulesApp->lengthUnit, unit);
    return CMachiningResult::FormatMessageText(
        kMessageId, g_pQelRulesApp->FormatNumber(InDocumentUnit(radius), true), unit,
        g_pQelRulesApp->FormatNumber(InDocumentUnit(limit), true), unit);
}
} // namespace

// In the initialisers, radius means the parameter, still in metres; the member receives the
// converted value, so it must not be converted again.
TurnCornerRadiusResult::TurnCornerRadiusResult(const std::vector<QELEntityId>& faces, double radius,
                                               double limit)
    : CMachiningResult(faces, Message(radius, limit)), radius(InDocumentUnit(radius))
{
}

TurnCornerRadiusResult::~TurnCornerRadiusResult() = default;
