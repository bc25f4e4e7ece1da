// A hole, or several, whose diameter is no standard drill size: the message gives the
// diameters with the nearest smaller and larger standard sizes in one unit.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API StandardDrillResult : public CMachiningResult
{
public:
    // The three lists are read index by index; a smaller size below 1e-6 stands for none,
    // and then the message names only the larger sizes. unitCode is a host length unit.
    StandardDrillResult(const std::vector<QELEntityId>& faces, const std::vector<double>& diameters,
                        const std::vector<double>& smaller, const std::vector<double>& larger,
                        LONG unitCode);
    ~StandardDrillResult() override;
};
