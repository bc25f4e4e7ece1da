// A milled feature with sharp inner edges: the edges and the message.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API SharpCornerResult : public CMachiningResult
{
public:
    explicit SharpCornerResult(const std::vector<QELEntityId>& edges);
    ~SharpCornerResult() override;
};
