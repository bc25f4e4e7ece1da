// A hole too deep for its diameter: its faces, its depth-to-diameter ratio and the message
// naming the ratio and the limit.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API HoleRatioResult : public CMachiningResult
{
public:
    HoleRatioResult(const std::vector<QELEntityId>& faces, double ratio, double limit);
    ~HoleRatioResult() override;

    double ratio;
};
