// A face of rule 6001 whose minimum wall fails the limit, with the segment across that wall.
#pragma once

#include "CQELIMWallThicknessResult.h"

class PELLION_API CQELIMMinimumWallThicknessResult : public CQELIMWallThicknessResult
{
public:
    // thickness and limit in the document's length unit, points in millimetres.
    CQELIMMinimumWallThicknessResult(const std::vector<QELEntityId>& ids, double thickness,
                                     double limit, const double firstPoint[3],
                                     const double secondPoint[3]);
    ~CQELIMMinimumWallThicknessResult() override;
};
