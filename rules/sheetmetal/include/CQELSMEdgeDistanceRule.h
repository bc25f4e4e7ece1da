// Base of the rules that flag holes too close to the boundary of the sheet face they start
// on: the clear distance from the hole's rim to each qualifying boundary edge of that face,
// divided by the sheet thickness, must be at least the limit. A boundary edge qualifies when
// its convexity code is 0, 2 or 5 and the face across it is a lateral face of the feature
// that carries the hole; each qualifying edge adds one entry.
#pragma once

#include "CQELSMLimitRule.h"

#include <SMFRFeatureType.h>

#include <SMFRHole.h>

class SEBRANT_API CQELSMEdgeDistanceRule : public CQELSMLimitRule
{
public:
    ~CQELSMEdgeDistanceRule() override;

protected:
    CQELSMEdgeDistanceRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage,
                           const Limit& limit, SMFRFeatureType holeType, UINT messageId);

    void Examine(const QELSMDocument& document, QELResultSet& results) const override;
    // The radius whose diameter is tested against the maximum drill size.
    virtual double SizeRadius(const SMFRHole& hole) const = 0;

private:
    void ExamineHole(const SMFRHole& hole, const QELSMDocument& document,
                     QELResultSet& results) const;

    SMFRFeatureType m_holeType;
    UINT m_messageId;
};
