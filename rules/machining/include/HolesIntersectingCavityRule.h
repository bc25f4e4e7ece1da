// Rule 1005: flags holes whose axis runs through a milled cavity (pocket, slot and the other
// milled kinds 4, 6, 7, 28) of the same part. A candidate cavity's volume is swept from its
// profile along its depth with its draft, and a ray along the hole's axis is cast at it
// through the part document: a hit between the hole's ends, each pulled in by 1 mm, makes a
// finding. The cavities the kernel relates to the hole are tried first, then those with a
// face beside a face of the hole whose box meets the box of the hole's curved faces; a hole
// stops at its first finding. No limit; holes wider than the maximum drill size are left out
// and passing holes add no entry.
#pragma once

#include "CMachiningRuleBase.h"

#include <FRPosition.h>
#include <FRVector.h>
#include <VoPublished.h>
#include <atlbase.h>

#include <vector>

class CavityBoxMap;
class CMfgFeature;
class CMfgHoleChain;
class CMfgObject;
class HolesIntersectingCavityResult;

class MIRELOK_API HolesIntersectingCavityRule : public CMachiningRuleBase
{
public:
    explicit HolesIntersectingCavityRule(QELRuleType_e ruleType);
    ~HolesIntersectingCavityRule() override;

    // -5 without a document or result set, -4 for a document that is not a machining
    // document or gives no host document (even while the rule is inactive), -3 while the
    // rule is inactive, -4 for a document that is not valid; 0 when the rule ran.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    void initializeParamStorage() override;

    // The cavities of the document (types 4, 6, 7, 28 in that order) with the box of each
    // one's faces.
    static void CollectCavityBoxes(const QELMTDocument& document, CavityBoxMap& map);
    // The chain's axis between its two points farthest apart (its members' and its own
    // extents), pulled in by 1 mm at each end and running along the chain's axis; false for
    // a chain without members.
    static bool GetChainAxisSegment(const CMfgHoleChain& chain, FRPosition& start, FRPosition& end);
    // True when a face of the hole and a face of the cavity meet.
    static bool AreFeaturesAdjacent(const CMfgFeature& hole, const CMfgFeature& cavity);

private:
    HolesIntersectingCavityResult*
    CheckHoleAgainstCavities(const CMfgFeature& hole, const FRVector& axis, const FRPosition& start,
                             const FRPosition& end, const CavityBoxMap& map) const;
    // Null unless the cavity is a milled cavity whose swept volume the axis segment meets.
    HolesIntersectingCavityResult*
    CheckHoleAgainstCavity(const CMfgFeature& hole, const CMfgObject* cavity, const FRVector& axis,
                           const FRPosition& start, const FRPosition& end) const;
    // True when the ray from base along the axis meets the body nowhere before `end`; also
    // when nothing can be cast (no document or body, a negative tolerance, a zero axis, a
    // failed query).
    bool IsAxisClearOfBody(IUnknown* body, const FRPosition& base, const FRVector& axis,
                           double tolerance, const FRPosition& end) const;

    void CheckHole(const CMfgFeature& hole, const FRVector& axis, const FRPosition& start,
                   const FRPosition& end, const CavityBoxMap& map, QELResultSet& results) const;
    void CheckChain(const CMfgHoleChain& chain, const CavityBoxMap& map,
                    QELResultSet& results) const;
    void CheckSingleHoles(const std::vector<const CMfgFeature*>& holes, const CavityBoxMap& map,
                          QELResultSet& results) const;
    void CheckHoleChains(const std::vector<const CMfgFeature*>& chains, const CavityBoxMap& map,
                         QELResultSet& results) const;
    // The hole kinds 11 to 15, each tested by the one diameter of its kind.
    template <class Hole>
    void CheckCompoundHoles(const std::vector<const CMfgFeature*>& holes, int type,
                            double (Hole::*diameter)() const, const CavityBoxMap& map,
                            QELResultSet& results) const;

    // The part's document, held while execute runs.
    mutable CComPtr<IModelDoc> m_modelDoc;
};
