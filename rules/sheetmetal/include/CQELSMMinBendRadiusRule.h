// Rule 5006: flags bends (cylindrical and conical bends, edge flanges, hems) whose inside
// radius is less than the limit, a length (5.0 in the document's unit by default) held in
// metres. A bend that passes adds no entry; a bend without a radius is passed over.
#pragma once

#include "CQELSMLimitRule.h"

#include <SMFRFeature.h>

class SEBRANT_API CQELSMMinBendRadiusRule : public CQELSMLimitRule
{
public:
    explicit CQELSMMinBendRadiusRule(QELRuleType_e ruleType);
    ~CQELSMMinBendRadiusRule() override;

    // The inside radius of a bend kind, metres; 0.0 for a null feature or another kind.
    static double BendRadius(const SMFRFeature* feature);

protected:
    void Examine(const QELSMDocument& document, QELResultSet& results) const override;
    double ToRuleUnit(double value, LONG lengthUnit) const override;
};
