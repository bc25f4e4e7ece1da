/*
 * Answers the rules' questions about how features, faces and bodies relate: which feature carries
 * a hole, whether an edge borders a feature's lateral face, and how thick the sheet of a feature
 * is. Missing links in the model are reported through neutral results, an untouched output, false
 * or 0, which callers have to test for.
 */
#include "FeatureTopology.h"

#include <QELEntityId.h>
#include <QELSMDocument.h>
#include <SMFRHole.h>

void GetHoleSupportFeature(const SMFRFeature* hole, const SMFRFeature*& out)
{
    // The output is left as it was here and whenever no carrier is found, so callers initialise
    // it.
    if (!hole)
        return;
    SMFRFeatureList supportFeatList;
    if (hole->IsAKindOf(SMFR_HOLE))
        if (const auto* holeFeature = dynamic_cast<const SMFRHole*>(hole))
            holeFeature->GetSupportFeatures(supportFeatList);
    // A single support is accepted without checking its children.
    if (supportFeatList.GetCount() == 1)
    {
        out = supportFeatList.GetAt(0);
        return;
    }
    // Among several supports, the first one that lists the hole as its child wins.
    for (int i = 0; i < supportFeatList.GetCount(); ++i)
    {
        const SMFRFeature* support = supportFeatList.GetAt(i);
        if (!support)
            continue;
        SMFRFeatureList childFeatList;
        support->GetChildFeatures(childFeatList);
        int position = 0;
        if (childFeatList.Find(const_cast<SMFRFeature*>(hole), &position))
        {
            out = support;
            return;
        }
    }
}

// Appends to the list without clearing it; entities that are not faces are left out.
void GetLateralFaces(const SMFRFeature* feature, std::vector<IFace*>& out)
{
    if (!feature)
        return;
    SMFREntityList lateralEntities;
    feature->GetLateralEntities(lateralEntities);
    for (int i = 0; i < lateralEntities.GetCount(); ++i)
    {
        const SMFREntity* entity = lateralEntities.GetAt(i);
        if (entity && entity->GetKind() == SMFR_ENTITY_FACE && entity->GetFace())
            out.push_back(entity->GetFace());
    }
}

bool IsLateralFaceOfFeature(const MOD_COEDGE& coedge, const SMFRFeature* feature)
{
    if (coedge.isNULL() || !feature)
        return false;
    // This is the face on the other side of the edge from the loop being walked.
    const MOD_FACE edgeSharingFace = coedge.owner_face_partner();
    if (edgeSharingFace.isNULL())
        return false;
    // Faces are matched by entity id, not by comparing pointers.
    const QELEntityId partner(edgeSharingFace.data());
    std::vector<IFace*> lateralFaceList;
    GetLateralFaces(feature, lateralFaceList);
    for (IFace* face : lateralFaceList)
        if (QELEntityId(face) == partner)
            return true;
    return false;
}

// Returns 0 when no body can be reached, so callers test for it before dividing. The feature's
// first face alone selects the body.
double FeatureSheetThickness(const SMFRFeature* feature, const QELSMDocument* document)
{
    if (!feature || !document)
        return 0.0;
    std::vector<IFace*> featureFaces;
    QELSMDocument::GetFeatureFaces(feature, featureFaces);
    if (featureFaces.empty())
        return 0.0;
    const MOD_FACE thisModFace(featureFaces.front());
    if (thisModFace.isNULL())
        return 0.0;
    const MOD_BODY thisModBody = thisModFace.body();
    if (thisModBody.isNULL())
        return 0.0;
    return document->GetSheetMetalThickness(thisModBody);
}
