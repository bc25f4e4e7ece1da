// A hole too deep for its diameter: its faces, its depth-to-diameter ratio and the message
// naming the ratio and the limit.
#pragma once

#include "CMachiningResult.h"

#include <MessagePattern.h>

class MIRELOK_API HoleRatioResult : public CMachiningResult
{
public:
    // The message string with the limit as the message shows it: the same for every finding
    // of one run of the rule, so made once for all of them.
    static MessagePattern MessageFor(double limit);

    HoleRatioResult(std::vector<QELEntityId> faces, double ratio, const MessagePattern& message);
    ~HoleRatioResult() override;

    double ratio;
};
