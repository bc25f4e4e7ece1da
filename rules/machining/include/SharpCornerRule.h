// Rule 2001: flags milled features with sharp inner edges. Every edge shared by two faces of
// a feature is sharp unless the kernel finds it convex or smooth; a feature with sharp edges
// gives one finding that names them all. The rule has no limit.
#pragma once

#include "CMachiningRule.h"

class CMfgMillingFeature;
class QELResult;

class MIRELOK_API SharpCornerRule : public CMachiningRule
{
public:
    explicit SharpCornerRule(QELRuleType_e ruleType);
    ~SharpCornerRule() override;

    void initializeParamStorage() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;

private:
    // A new finding naming the feature's sharp edges; null when it has none.
    static QELResult* FindSharpInnerEdges(const CMfgMillingFeature& feature);
};
