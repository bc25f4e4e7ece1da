// A hole that the part's boundary cuts open: its faces, how much of a full turn its wall
// wraps (percent) and the message naming that and the limit.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API PartialHoleOnBoundaryResult : public CMachiningResult
{
public:
    PartialHoleOnBoundaryResult(const std::vector<QELEntityId>& faces, double percent,
                                double limit);
    ~PartialHoleOnBoundaryResult() override;

    double measuredPercent;
};
