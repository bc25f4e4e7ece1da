// Rule 1004: flags holes whose drill would enter or leave the part on an inclined face:
// every planar face a hole starts or ends on must be square to the hole's axis or lie
// along it. Curved faces are not judged. It has no limit; holes wider than the maximum
// drill size are left out.
#pragma once

#include "CMachiningRule.h"
#include "HoleParts.h"

#include <vector>

class CMfgFeature;
class CMfgHoleFeature;
class FRUnitVector;
class HoleEntryExitResult;

class MIRELOK_API HoleEntryExitRule : public CMachiningRule
{
public:
    explicit HoleEntryExitRule(QELRuleType_e ruleType);
    ~HoleEntryExitRule() override;

    // 1 when every planar face of the list is square to the direction or parallel to it
    // (also for an empty list), else 0.
    static int FacesSquareToAxis(const FRFaceList& faces, const FRUnitVector& direction);

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;

private:
    // What a walk keeps from one hole to the next.
    struct EndFaces;

    // Null when the hole's faces at both ends pass; the second end is looked at first.
    HoleEntryExitResult* CheckHoleEntryExit(const CMfgHoleFeature* hole, const Axis& axis,
                                            EndFaces& ends) const;
    void ExamineSingleHoles(const std::vector<const CMfgFeature*>& holes,
                            QELResultSet& results) const;
    // Chains of one member and the compound kinds: findings only.
    void ExamineOneMemberChains(const std::vector<const CMfgFeature*>& chains,
                                QELResultSet& results) const;
    void ExamineSimpleHoles(const std::vector<const CMfgFeature*>& holes,
                            QELResultSet& results) const;
    void ExamineTaperHoles(const std::vector<const CMfgFeature*>& holes,
                           QELResultSet& results) const;
};
