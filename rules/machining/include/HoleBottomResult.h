// A hole whose bottom is flat: its faces and the message saying so.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API HoleBottomResult : public CMachiningResult
{
public:
    explicit HoleBottomResult(const std::vector<QELEntityId>& faces);
    ~HoleBottomResult() override;
};
