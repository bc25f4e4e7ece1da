/*
 * Sets up the shared wall check for the thickest wall of a face. The base class runs the check and
 * calls back here for the faces to measure and for the finding of each failure; siblings' walls
 * are not merged, since the base's empty step is kept.
 */
#include "CQELIMMaximumWallThicknessRule.h"

#include "CQELIMMaximumWallThicknessResult.h"

namespace
{
// The three member pointers must stay on the max side together, or a finding would pair one wall's
// thickness with another's points.
constexpr CQELIMWallThicknessRule::Design kMaximumWall = {
    72,
    78,
    QelOp_AtMost,
    3.0,
    L"CQELIMMaximumWallThicknessRule.html",
    0,
    &IMViewFaceMinMax::maxThickness,
    &IMViewFaceMinMax::maxPoints,
    &IMViewFaceMinMax::maxOppositeFace,
};
} // namespace

CQELIMMaximumWallThicknessRule::CQELIMMaximumWallThicknessRule(QELRuleType_e ruleType)
    : CQELIMWallThicknessRule(ruleType, kMaximumWall)
{
}

CQELIMMaximumWallThicknessRule::~CQELIMMaximumWallThicknessRule() = default;

void CQELIMMaximumWallThicknessRule::GetFaceList(const IMViewWallThickness& analysis,
                                                 IMViewFaceList& faces) const
{
    analysis.GetMaxList(faces);
}

QELResult* CQELIMMaximumWallThicknessRule::MakeFinding(const std::vector<QELEntityId>& ids,
                                                       double thickness, double limit,
                                                       const double firstPoint[3],
                                                       const double secondPoint[3]) const
{
    return new CQELIMMaximumWallThicknessResult(ids, thickness, limit, firstPoint, secondPoint);
}
