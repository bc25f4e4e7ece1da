// The finding of the rules that measure a length relative to the sheet thickness (hole
// diameter, hole to edge, countersink to edge, hole spacing, countersink spacing): the
// rule's message string filled with the ratio and the limit.
#pragma once

#include "CQELSMResult.h"

class SEBRANT_API CQELSMRatioResult : public CQELSMResult
{
public:
    CQELSMRatioResult(UINT messageId, const std::vector<QELEntityId>& entities, double ratio,
                      double limit);
    ~CQELSMRatioResult() override;
};
