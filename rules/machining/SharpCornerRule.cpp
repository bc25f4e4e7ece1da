/*
 * Looks for sharp inner edges on milled features and reports them together, one result per
 * feature. Examine takes the features of the listed types in order; for each, FindSharpInnerEdges
 * gathers the shell faces, goes through the pairs that touch and collects the edges in a list
 * without duplicates. A feature without a sharp edge gives a null entry, so each examined feature
 * leaves exactly one entry in the result set.
 */
#include "SharpCornerRule.h"

#include "FeaturesOf.h"
#include "SharpCornerResult.h"

#include <CMfgMillingFeature.h>
#include <MILFace.h>
#include <MOD_COEDGE.h>
#include <MOD_FACE.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

namespace
{
constexpr UINT kNameId = 61468;
constexpr int kExaminedTypes[] = {8, 7, 4, 6, 28};

using FREdgeList = AFRList<IEdge*, 1, 1, voidkey<IEdge*>>;

// Skips faces already in the target list, so a face that is in both shell lists is not paired with
// itself later.
void AddNew(FRFaceList& to, const FRFaceList& from)
{
    for (int i = 0; i < from.GetCount(); ++i)
        if (!to.Find(from.GetAt(i), nullptr))
            to.Add(from.GetAt(i));
}
} // namespace

SharpCornerRule::SharpCornerRule(QELRuleType_e ruleType)
    : CMachiningRule(ruleType, kNameId, L"sharpcornerrule.html")
{
}

SharpCornerRule::~SharpCornerRule() = default;

void SharpCornerRule::initializeParamStorage() {}

void SharpCornerRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    for (int type : kExaminedTypes)
    {
        const std::vector<const CMfgFeature*>& features = document.getFeatures(type);
        for (const CMfgMillingFeature* feature : FeaturesOf<CMfgMillingFeature>(features))
            results.add(FindSharpInnerEdges(*feature));
    }
}

// Every pair of the feature's faces that share an edge is tried once; the edge is sharp
// unless it is convex or smooth. A pair without a common coedge is passed over.
QELResult* SharpCornerRule::FindSharpInnerEdges(const CMfgMillingFeature& feature)
{
    FRFaceList faces;
    FRFaceList created;
    feature.GetVirtualShellFaces(faces);
    feature.GetCreatedShellFaces(created);
    AddNew(faces, created);

    FREdgeList sharp;
    const int count = faces.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const MOD_FACE a(faces.GetAt(i));
        if (a.isNULL())
            continue;
        // Starting after i leaves out the pair of a face with itself and the mirrored pairs: four
        // faces give 3 + 2 + 1 = 6 pairs.
        for (int j = i + 1; j < count; ++j)
        {
            const MOD_FACE b(faces.GetAt(j));
            // The flag starts at 1, so a pair goes on only when IsAdjacent answers true and has
            // also set the flag to 0.
            int flag = 1;
            if (b.isNULL() || !a.IsAdjacent(b, flag) || flag != 0)
                continue;
            const MOD_COEDGE common = MILFace(a).FindCommonCoEdge(b);
            if (common.isNULL())
                continue;
            const int convexity = common.edge_mid_convexity();
            if (convexity == MIL_ED_CONVEX || convexity == MIL_ED_SMOOTH)
                continue;
            const CComPtr<IEdge> edge = common.edge();
            // The lookup keeps an edge reached through more than one pair from being listed twice
            // in the finding.
            if (edge && !sharp.Find(edge, nullptr))
                sharp.Add(edge);
        }
    }

    std::vector<QELEntityId> ids;
    for (int i = 0; i < sharp.GetCount(); ++i)
    {
        CComQIPtr<IEntity> entity(sharp.GetAt(i));
        ids.emplace_back(entity, QELEntityId::EntityEdge);
    }
    if (ids.empty())
        return nullptr;
    return new SharpCornerResult(ids);
}
