// Base of the rules that check the spacing of holes cut into the same flat face of the
// sheet: for every pair of holes of the rule's kind, in list order, the distance between
// the rims divided by the sheet thickness of the first hole's body must be at least the
// limit. Every pair that shares the first hole's planar start face is examined and adds one
// entry; a pair at zero distance (tangent holes) is a finding.
#pragma once

#include "CQELSMLimitRule.h"

#include <SMFRFeatureType.h>

#include <vector>

#include <SMFRHole.h>

class SEBRANT_API CQELSMHoleSpacingRule : public CQELSMLimitRule
{
public:
    ~CQELSMHoleSpacingRule() override;

protected:
    CQELSMHoleSpacingRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage,
                          const Limit& limit, SMFRFeatureType holeType, UINT messageId);

    void Examine(const QELSMDocument& document, QELResultSet& results) const override;
    // The radius whose diameter is tested against the maximum drill size.
    virtual double SizeRadius(const SMFRHole& hole) const = 0;

private:
    // Adds the entry of one pair; false when the pair cannot be measured.
    bool ExaminePair(const SMFRHole& first, const SMFRHole& second, double thickness,
                     const QELSMDocument& document, QELResultSet& results) const;

    SMFRFeatureType m_holeType;
    UINT m_messageId;
};
