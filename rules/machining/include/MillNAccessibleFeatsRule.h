// Rule 2004: flags holes and milled features that a tool cannot reach. Rays are cast at the
// part's body from just outside each feature's opening, pointing away from it: holes with one
// ray along their axis whose hit radius follows the hole's size, milled features with up to
// eight rays from their top profile (through slots also from their floor), open slots with
// an island with rays from the island's walls. A ray that meets the body makes the feature
// inaccessible. The rule has no limit and changes no feature of the document.
#pragma once

#include "CMachiningRuleBase.h"

#include <VoPublished.h>
#include <atlbase.h>

#include <vector>

class CMfgFeature;
class CMfgMillingFeature;
class FRVector;
class QELResult;
class ToolAccess;

class MIRELOK_API MillNAccessibleFeatsRule : public CMachiningRuleBase
{
public:
    explicit MillNAccessibleFeatsRule(QELRuleType_e ruleType);
    ~MillNAccessibleFeatsRule() override;

    // -5 without a document or result set, -4 for a document that is not a machining
    // document or has no host document (even while the rule is inactive), -3 while the rule
    // is inactive, -4 for a document that is not valid; 0 when the rule ran.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    void initializeParamStorage() override;

private:
    void Examine(const QELMTDocument& document, const ToolAccess& access,
                 QELResultSet& results) const;
    void CheckHoleAccess(const std::vector<const CMfgFeature*>& holes, const ToolAccess& access,
                         QELResultSet& results) const;
    void CheckHoleChainAccess(const std::vector<const CMfgFeature*>& chains,
                              const ToolAccess& access, QELResultSet& results) const;
    template <class Hole>
    void CheckCompoundHoleAccess(const std::vector<const CMfgFeature*>& holes,
                                 const ToolAccess& access, QELResultSet& results) const;
    void CheckSimpleHoleAccess(const std::vector<const CMfgFeature*>& holes,
                               const ToolAccess& access, QELResultSet& results) const;
    void CheckMillingFeatureAccess(const std::vector<const CMfgFeature*>& features,
                                   const ToolAccess& access, QELResultSet& results) const;
    void CheckIslandFeatureAccess(const std::vector<const CMfgFeature*>& features,
                                  const ToolAccess& access, QELResultSet& results) const;
};
