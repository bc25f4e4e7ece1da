// A pocket or slot too deep for its cutter: its faces, its depth-to-cutter ratio and the
// message naming the ratio and the limit.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API DeepPocketSlotResult : public CMachiningResult
{
public:
    DeepPocketSlotResult(const std::vector<QELEntityId>& faces, double ratio, double limit);
    ~DeepPocketSlotResult() override;

    double ratio;
};
