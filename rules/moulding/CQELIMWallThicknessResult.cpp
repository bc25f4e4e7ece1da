/*
 * Holds what a failed wall check shows to the user: the message and the segment across the wall.
 * Thickness and limit arrive in the document's length unit and the points in millimetres; the
 * message keeps the document's unit, while everything handed to drawing is turned into metres.
 */
#include "CQELIMWallThicknessResult.h"

#include "CQELIMUnitConvertor.h"
#include "LengthUnitName.h"
#include "ThicknessDrawing.h"

#include <CQelRulesApp.h>

#include <string_view>

namespace
{
constexpr int kLengthKind = 1;
constexpr LONG kMillimetres = 0;
constexpr double kMillimetresPerMetre = 1000.0;

// The text must take four strings: thickness, unit, limit, unit. A unit code without a name leaves
// the unit empty.
CString Message(UINT messageId, double thickness, double limit)
{
    CString unit;
    LoadLengthUnitName(g_pQelRulesApp->lengthUnit, unit);
    CString text;
    text.Format(g_pQelRulesApp->LoadText(messageId),
                g_pQelRulesApp->FormatNumber(thickness, true).GetString(), unit.GetString(),
                g_pQelRulesApp->FormatNumber(limit, true).GetString(), unit.GetString());
    return text;
}

void ToMetres(const double millimetres[3], double metres[3])
{
    for (int i = 0; i < 3; ++i)
        metres[i] = millimetres[i] / kMillimetresPerMetre;
}
} // namespace

// The length goes through millimetres to metres: 0.1 inch becomes 2.54, then 0.00254. It must
// share the points' unit, because the arrow's cone is placed by length along the line between
// them.
CQELIMWallThicknessResult::CQELIMWallThicknessResult(UINT messageId,
                                                     const std::vector<QELEntityId>& ids,
                                                     double thickness, double limit,
                                                     const double firstPoint[3],
                                                     const double secondPoint[3])
    : QELResult(ids), message(Message(messageId, thickness, limit)), thickness(thickness),
      segmentLength(CQELIMUnitConvertor().ConversionFromOneUnitToAnother(
                        thickness, kLengthKind, g_pQelRulesApp->lengthUnit, kMillimetres) /
                    kMillimetresPerMetre)
{
    ToMetres(firstPoint, this->firstPoint);
    ToMetres(secondPoint, this->secondPoint);
}

CQELIMWallThicknessResult::~CQELIMWallThicknessResult() = default;

const wchar_t* CQELIMWallThicknessResult::getMessage() const
{
    return message.GetString();
}

bool CQELIMWallThicknessResult::Display() const
{
    DrawThicknessArrow(segmentLength, firstPoint, secondPoint);
    return true;
}

// Appends six numbers, both ends in metres, and keeps what data already holds.
bool CQELIMWallThicknessResult::GetGraphicsData(std::vector<double>& data) const
{
    data.insert(data.end(), firstPoint, firstPoint + 3);
    data.insert(data.end(), secondPoint, secondPoint + 3);
    return true;
}

// Only the text counts, so findings on different faces with the same formatted numbers are equal.
bool CQELIMWallThicknessResult::operator==(const QELResult& other) const
{
    return std::wstring_view(message.GetString()) == std::wstring_view(other.getMessage());
}
