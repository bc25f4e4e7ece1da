// Rule 2003: flags milled pockets and slots that are too deep for the widest cutter that fits
// their corners: the depth divided by twice the smallest corner radius of the floor profile
// (or of the side fillets when the profile has none) must stay within the limit (3.0 by
// default). A floor profile with a sharp corner fits no cutter, and the feature is not judged.
#pragma once

#include "CMachiningLimitRule.h"

class CMfgMillingFeature;
class QELResult;

class MIRELOK_API DeepPocketSlotRule : public CMachiningLimitRule
{
public:
    explicit DeepPocketSlotRule(QELRuleType_e ruleType);
    ~DeepPocketSlotRule() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;

private:
    // A new finding, or null when the feature passes or is not judged.
    QELResult* CheckPocketDepthRatio(const CMfgMillingFeature& feature) const;
};
