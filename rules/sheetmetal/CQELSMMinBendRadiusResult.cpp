/*
 * Builds the finding for a bend whose radius fails the limit. Radius and limit arrive in metres
 * and are converted to the document's length unit for both the stored value and the message.
 */
#include "CQELSMMinBendRadiusResult.h"

#include <CUnitConvertor.h>
#include <UnitNames.h>

namespace
{
constexpr UINT kMessageId = 33;
constexpr int kLengthKind = 1;
constexpr LONG kMetres = 2;

// With a document in millimetres, 0.002 becomes 2.
double InDocumentUnit(double metres)
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(metres, kLengthKind, kMetres,
                                                           g_pQelRulesApp->lengthUnit);
}

CString Message(double radius, double limit)
{
    const CString unit = GetUnitLabel(g_pQelRulesApp->lengthUnit);
    const CString radiusText = g_pQelRulesApp->FormatNumber(radius, true);
    const CString limitText = g_pQelRulesApp->FormatNumber(limit, true);
    CString text;
    // The text must take four strings in this order: radius, unit, limit, unit. The unit is fixed
    // here, so a later change of unit does not alter the message.
    text.Format(g_pQelRulesApp->LoadText(kMessageId), radiusText.GetString(), unit.GetString(),
                limitText.GetString(), unit.GetString());
    return text;
}
} // namespace

CQELSMMinBendRadiusResult::CQELSMMinBendRadiusResult(const std::vector<QELEntityId>& faces,
                                                     double radius, double limit)
    : CQELSMResult(faces, InDocumentUnit(radius),
                   Message(InDocumentUnit(radius), InDocumentUnit(limit)))
{
}

CQELSMMinBendRadiusResult::~CQELSMMinBendRadiusResult() = default;
