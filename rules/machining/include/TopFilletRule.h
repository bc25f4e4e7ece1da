// Rule 2002: flags fillet faces on the top and bottom edges of milled features, and the faces
// of filleted holes and fillet chains, whose surface does not run along the feature's axis.
// The walks can reach one fillet through several features: a finding whose faces all lie in
// another finding is dropped. The rule has no limit.
#pragma once

#include "CMachiningRule.h"

class MIRELOK_API TopFilletRule : public CMachiningRule
{
public:
    explicit TopFilletRule(QELRuleType_e ruleType);
    ~TopFilletRule() override;

    void initializeParamStorage() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;
};
