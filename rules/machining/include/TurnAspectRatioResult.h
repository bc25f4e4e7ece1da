// A turned part whose aspect ratio fails the limit: it names no face, only the ratio and the
// limit in its message.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API TurnAspectRatioResult : public CMachiningResult
{
public:
    TurnAspectRatioResult(const std::vector<QELEntityId>& faces, double ratio, double limit);
    ~TurnAspectRatioResult() override;

    double ratio;
};
