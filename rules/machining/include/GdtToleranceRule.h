// Rule 4001: reports the tolerances of the part that are tighter than the linear limit
// (0.25 mm by default) or the angular limit (1 degree): those of the features' dimensions,
// of its tolerance frames and of its tolerance scheme. It reads the host's markup, not the
// recognised features, and adds an entry only for a finding.
#pragma once

#include "CMachiningRuleBase.h"

class MIRELOK_API GdtToleranceRule : public CMachiningRuleBase
{
public:
    explicit GdtToleranceRule(QELRuleType_e ruleType);
    ~GdtToleranceRule() override;

    void initializeParamStorage() override;
    // 0 when the three walks ran; the codes of CheckedDocument; -1 when the host gives no
    // part document, markup or tolerance scheme (the findings of the walks that ran stay in
    // the set, which the engine then does not hand out).
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    // Writes the default limits and caches them: the linear one in millimetres from the
    // document's length unit, the angular one in degrees. A missing linear parameter leaves
    // both untouched; a missing angular one caches neither.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;
    // The user's limits in the document's units. A missing linear parameter changes nothing;
    // a missing angular one leaves the angular limit.
    void SetValue(double linear, double angular, LONG lengthUnit, LONG angleUnit);

    double linearLimit = 0.0;  // millimetres
    double angularLimit = 0.0; // degrees
};
