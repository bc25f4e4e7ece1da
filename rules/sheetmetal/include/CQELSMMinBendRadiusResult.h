// The finding of the bend radius rule: the bend's faces and its radius in the document's
// length unit, the message giving the radius and the limit in that unit with its name.
#pragma once

#include "CQELSMResult.h"

class SEBRANT_API CQELSMMinBendRadiusResult : public CQELSMResult
{
public:
    // The radius and the limit in metres.
    CQELSMMinBendRadiusResult(const std::vector<QELEntityId>& faces, double radius, double limit);
    ~CQELSMMinBendRadiusResult() override;
};
