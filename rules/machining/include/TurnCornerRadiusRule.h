// Rule 3002: flags every circular arc of a turned profile whose radius is below the minimum
// corner radius (0.5 in the document's length unit by default). Only arcs that fail make an
// entry.
#pragma once

#include "CMachiningLimitRule.h"

class CMfgTurnFeature;

class MIRELOK_API TurnCornerRadiusRule : public CMachiningLimitRule
{
public:
    explicit TurnCornerRadiusRule(QELRuleType_e ruleType);
    ~TurnCornerRadiusRule() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;
    // The limit is kept in metres.
    double ToRuleUnit(double value, LONG lengthUnit) const override;

private:
    void CheckTurnFeatureArcs(const CMfgTurnFeature& feature, const QELMTDocument& document,
                              QELResultSet& results) const;
};
