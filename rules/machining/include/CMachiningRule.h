// Base of the machining rules that examine the recognised features of a machining document.
#pragma once

#include "CMachiningRuleBase.h"

class MIRELOK_API CMachiningRule : public CMachiningRuleBase
{
public:
    ~CMachiningRule() override;

    // The checks of CheckedDocument, then the rule's examination; 0 when it ran.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;

protected:
    using CMachiningRuleBase::CMachiningRuleBase;

    // Adds the rule's entries for the features of a valid machining document.
    virtual void Examine(const QELMTDocument& document, QELResultSet& results) const = 0;
};
