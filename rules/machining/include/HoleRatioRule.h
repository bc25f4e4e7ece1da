// Rule 1001: flags holes whose depth divided by their diameter exceeds the limit (2.75 by
// default). Single holes and the hole kinds 10 and 16 are not measured; holes wider than
// the maximum drill size are left out.
#pragma once

#include "CMachiningLimitRule.h"
#include "HoleRatioResult.h"

#include <CMfgFeature.h>

#include <vector>

class MIRELOK_API HoleRatioRule : public CMachiningLimitRule
{
public:
    explicit HoleRatioRule(QELRuleType_e ruleType);
    ~HoleRatioRule() override;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;

private:
    // What every finding of one run is made with: the messages, and a list for reading a
    // hole's faces that the run keeps.
    struct FindingParts
    {
        HoleRatioResult::Messages messages;
        FRFaceList faces;
    };

    void ExamineHoleChains(const std::vector<const CMfgFeature*>& chains, FindingParts& parts,
                           QELResultSet& results) const;
    template <class Hole>
    void ExamineHoles(const std::vector<const CMfgFeature*>& holes, FindingParts& parts,
                      QELResultSet& results) const;
    // One entry for an examined hole: null when the ratio passes, else a finding.
    void AddEntry(const CMfgFeature& hole, double ratio, FindingParts& parts,
                  QELResultSet& results) const;
};
