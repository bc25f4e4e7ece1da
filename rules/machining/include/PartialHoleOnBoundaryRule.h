// Rule 1006: flags holes that the part's boundary cuts open, whose wall wraps less than the
// limit (75 percent of a full turn by default) about their axis. Hole chains are not
// examined; holes wider than the maximum drill size are left out.
#pragma once

#include "CMachiningLimitRule.h"

#include <vector>

class CMfgFeature;
class CMfgHoleFeature;

class MIRELOK_API PartialHoleOnBoundaryRule : public CMachiningLimitRule
{
public:
    explicit PartialHoleOnBoundaryRule(QELRuleType_e ruleType);
    ~PartialHoleOnBoundaryRule() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;

private:
    void ExamineSingleHoles(const std::vector<const CMfgFeature*>& holes,
                            QELResultSet& results) const;
    // Counterbore, counterdrill and countersunk holes, measured on their only member.
    void ExamineCompoundHoles(const std::vector<const CMfgFeature*>& holes,
                              QELResultSet& results) const;
    void ExamineSimpleHoles(const std::vector<const CMfgFeature*>& holes,
                            QELResultSet& results) const;
    void ExamineTaperHoles(const std::vector<const CMfgFeature*>& holes,
                           QELResultSet& results) const;
    // One entry for an examined feature, measured on one of its holes: null when the wrap
    // passes the limit or the finding may not be reported, else a finding on the feature.
    void AddEntry(const CMfgFeature& feature, const CMfgHoleFeature& measured,
                  QELResultSet& results, bool reportable = true) const;
};
