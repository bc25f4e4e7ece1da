// Rule 6002: faces whose thickest wall is above the maximum (3 in the document's length unit
// by default).
#pragma once

#include "CQELIMWallThicknessRule.h"

class PELLION_API CQELIMMaximumWallThicknessRule : public CQELIMWallThicknessRule
{
public:
    explicit CQELIMMaximumWallThicknessRule(QELRuleType_e ruleType);
    ~CQELIMMaximumWallThicknessRule() override;

protected:
    void GetFaceList(const IMViewWallThickness& analysis, IMViewFaceList& faces) const override;
    QELResult* MakeFinding(const std::vector<QELEntityId>& ids, double thickness, double limit,
                           const double firstPoint[3], const double secondPoint[3]) const override;
};
