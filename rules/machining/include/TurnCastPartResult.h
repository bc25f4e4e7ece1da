// An inner straight segment of a turned profile square to the turning axis: its faces, with
// an empty message.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API TurnCastPartResult : public CMachiningResult
{
public:
    explicit TurnCastPartResult(const std::vector<QELEntityId>& faces);
    ~TurnCastPartResult() override;
};
