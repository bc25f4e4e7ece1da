/*
 * Gives the minimum wall finding its message text; the shared base class formats it, converts the
 * units and draws the segment.
 */
#include "CQELIMMinimumWallThicknessResult.h"

namespace
{
constexpr UINT kMessageId = 7165;
} // namespace

CQELIMMinimumWallThicknessResult::CQELIMMinimumWallThicknessResult(
    const std::vector<QELEntityId>& ids, double thickness, double limit, const double firstPoint[3],
    const double secondPoint[3])
    : CQELIMWallThicknessResult(kMessageId, ids, thickness, limit, firstPoint, secondPoint)
{
}

CQELIMMinimumWallThicknessResult::~CQELIMMinimumWallThicknessResult() = default;
