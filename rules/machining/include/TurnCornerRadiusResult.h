// A turned arc whose radius is below the minimum: the faces of the arc, its radius in the
// document's length unit and the message naming the radius and the limit with their unit.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API TurnCornerRadiusResult : public CMachiningResult
{
public:
    // radius and limit in metres.
    TurnCornerRadiusResult(const std::vector<QELEntityId>& faces, double radius, double limit);
    ~TurnCornerRadiusResult() override;

    double radius;
};
