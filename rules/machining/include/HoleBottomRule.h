// Rule 1002: flags holes whose bottom is flat, which a drill's point cannot make. Each hole
// kind has its own test: a bottom depth of (nearly) nothing for counterbore, counterdrill
// and countersunk holes, a straight bottom angle for blind simple holes, a taper that does
// not close at the hole's depth for taper holes, and a planar floor for the last member of
// a hole chain. It has no limit; holes wider than the maximum drill size are left out.
#pragma once

#include "CMachiningRule.h"

#include <vector>

class CMfgFeature;

class MIRELOK_API HoleBottomRule : public CMachiningRule
{
public:
    explicit HoleBottomRule(QELRuleType_e ruleType);
    ~HoleBottomRule() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;

private:
    // Adds findings only.
    void ExamineHoleChains(const std::vector<const CMfgFeature*>& chains,
                           QELResultSet& results) const;
    // Counterbore, counterdrill and countersunk holes: one entry per examined hole.
    template <class Hole>
    void ExamineCompoundHoles(const std::vector<const CMfgFeature*>& holes,
                              QELResultSet& results) const;
    void ExamineSimpleHoles(const std::vector<const CMfgFeature*>& holes,
                            QELResultSet& results) const;
    void ExamineTaperHoles(const std::vector<const CMfgFeature*>& holes,
                           QELResultSet& results) const;
};
