// Rule 3004: reports every inner straight segment of a turn block's profile that stands
// square to the turning axis (the first and the last segment are never examined). It has
// no limit; the engine never asks for it.
#pragma once

#include "CMachiningRule.h"

class MIRELOK_API TurnCastPartRule : public CMachiningRule
{
public:
    explicit TurnCastPartRule(QELRuleType_e ruleType);
    ~TurnCastPartRule() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;
};
