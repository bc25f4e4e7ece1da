/*
 * Sets up the shared wall check for the thinnest wall of a face. Unlike the maximum check, it also
 * looks at the wall of a face's sibling before the limit is applied, so a pair is judged by its
 * thinner wall.
 */
#include "CQELIMMinimumWallThicknessRule.h"

#include "CQELIMMinimumWallThicknessResult.h"

namespace
{
constexpr CQELIMWallThicknessRule::Design kMinimumWall = {
    43,
    77,
    QelOp_AtLeast,
    2.0,
    L"CQELIMMinimumWallThicknessRule.html",
    1,
    &IMViewFaceMinMax::minThickness,
    &IMViewFaceMinMax::minPoints,
    &IMViewFaceMinMax::minOppositeFace,
};
} // namespace

CQELIMMinimumWallThicknessRule::CQELIMMinimumWallThicknessRule(QELRuleType_e ruleType)
    : CQELIMWallThicknessRule(ruleType, kMinimumWall)
{
}

CQELIMMinimumWallThicknessRule::~CQELIMMinimumWallThicknessRule() = default;

void CQELIMMinimumWallThicknessRule::GetFaceList(const IMViewWallThickness& analysis,
                                                 IMViewFaceList& faces) const
{
    analysis.GetMinList(faces);
}

void CQELIMMinimumWallThicknessRule::TakeSiblingWall(const IMViewFaceList& faces,
                                                     const IMViewFaceMinMax& record,
                                                     const MOD_FACE& sibling,
                                                     IMViewFaceMinMax& work) const
{
    if (const auto found = faces.find(sibling); found != faces.end())
        PickThinnerFace(&record, found->second, work);
}

QELResult* CQELIMMinimumWallThicknessRule::MakeFinding(const std::vector<QELEntityId>& ids,
                                                       double thickness, double limit,
                                                       const double firstPoint[3],
                                                       const double secondPoint[3]) const
{
    return new CQELIMMinimumWallThicknessResult(ids, thickness, limit, firstPoint, secondPoint);
}
