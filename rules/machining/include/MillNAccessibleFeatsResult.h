// A hole or milled feature that a tool cannot reach: its faces (an island's walls for a
// blocked island) and the message.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API MillNAccessibleFeatsResult : public CMachiningResult
{
public:
    explicit MillNAccessibleFeatsResult(const std::vector<QELEntityId>& faces);
    ~MillNAccessibleFeatsResult() override;
};
