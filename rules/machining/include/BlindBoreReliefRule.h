// Rule 3003: in the turn blocks that are bores closed at one end, flags a bore whose relief,
// the axial length of a later axis-parallel step no wider than the bore, is less than a
// percentage of the bore's diameter (25 by default). Only failing reliefs make an entry.
#pragma once

#include "CMachiningLimitRule.h"

#include <optional>

class CMfgTurnFeature;
class FRProfileSegment;
class FRUnitVector;
class TurnProfile;

class MIRELOK_API BlindBoreReliefRule : public CMachiningLimitRule
{
public:
    explicit BlindBoreReliefRule(QELRuleType_e ruleType);
    ~BlindBoreReliefRule() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;

private:
    // Walks the profile from its first segment to its last (forward) or back.
    void ScanBoreRelief(const CMfgTurnFeature& feature, bool forward, const QELMTDocument& document,
                        QELResultSet& results) const;
    void AddReliefFinding(const FRProfileSegment& bore, const FRProfileSegment& relief,
                          double reliefValue, const QELMTDocument& document,
                          QELResultSet& results) const;
};
