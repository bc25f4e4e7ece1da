// A blind bore whose bottom relief is too short: the faces of the bore and of the relief, the
// relief as a percentage of the bore diameter and the message naming it and the limit.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API BlindBoreReliefResult : public CMachiningResult
{
public:
    BlindBoreReliefResult(const std::vector<QELEntityId>& faces, double relief, double limit);
    ~BlindBoreReliefResult() override;

    double relief;
};
