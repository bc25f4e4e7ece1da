// A face of rule 6002 whose maximum wall fails the limit, with the segment across that wall.
#pragma once

#include "CQELIMWallThicknessResult.h"

class PELLION_API CQELIMMaximumWallThicknessResult : public CQELIMWallThicknessResult
{
public:
    // thickness and limit in the document's length unit, points in millimetres.
    CQELIMMaximumWallThicknessResult(const std::vector<QELEntityId>& ids, double thickness,
                                     double limit, const double firstPoint[3],
                                     const double secondPoint[3]);
    ~CQELIMMaximumWallThicknessResult() override;
};
