/*
 * Gives the maximum wall finding its message text; the shared base class formats it, converts the
 * units and draws the segment.
 */
#include "CQELIMMaximumWallThicknessResult.h"

namespace
{
constexpr UINT kMessageId = 7166;
} // namespace

CQELIMMaximumWallThicknessResult::CQELIMMaximumWallThicknessResult(
    const std::vector<QELEntityId>& ids, double thickness, double limit, const double firstPoint[3],
    const double secondPoint[3])
    : CQELIMWallThicknessResult(kMessageId, ids, thickness, limit, firstPoint, secondPoint)
{
}

CQELIMMaximumWallThicknessResult::~CQELIMMaximumWallThicknessResult() = default;
