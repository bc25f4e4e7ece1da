// Rule 6001: faces whose thinnest wall is below the minimum (2 in the document's length unit
// by default). A face split from the same surface as a neighbour is judged by the thinner of
// the two walls.
#pragma once

#include "CQELIMWallThicknessRule.h"

class PELLION_API CQELIMMinimumWallThicknessRule : public CQELIMWallThicknessRule
{
public:
    explicit CQELIMMinimumWallThicknessRule(QELRuleType_e ruleType);
    ~CQELIMMinimumWallThicknessRule() override;

protected:
    void GetFaceList(const IMViewWallThickness& analysis, IMViewFaceList& faces) const override;
    void TakeSiblingWall(const IMViewFaceList& faces, const IMViewFaceMinMax& record,
                         const MOD_FACE& sibling, IMViewFaceMinMax& work) const override;
    QELResult* MakeFinding(const std::vector<QELEntityId>& ids, double thickness, double limit,
                           const double firstPoint[3], const double secondPoint[3]) const override;
};
