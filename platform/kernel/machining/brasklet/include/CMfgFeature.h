// A recognised feature: its type code, its faces and its axis.
#pragma once

#include "BraskletApi.h"
#include "CMfgList.h"
#include "CMfgObject.h"
#include "FRVector.h"
#include "FeatureFaces.h"

#include <AFRList.h>
#include <VoPublished.h>
#include <atlbase.h>

#include <memory>
#include <span>
#include <vector>

using FRFaceList = AFRList<IFace*, 1, 1, voidkey<IFace*>>;

class BRASKLET_API CMfgFeature : public CMfgObject
{
public:
    CMfgFeature(int type, FeatureFaces faces, const FRVector& axis);
    ~CMfgFeature() override;

    // Appends the feature's faces (the list takes a reference to each).
    virtual void GetFaceList(FRFaceList& faces) const;
    // The feature's faces in order, without a list made for them; valid while the feature is.
    std::span<IFace* const> faces() const { return {m_faces.begin(), m_faces.size()}; }
    // The axis direction; zero for a feature without one.
    virtual void GetAxis(double axis[3]) const;

    // Append the features recognition found this one to be a part of, and those it meets,
    // in record order; they are objects of the same view.
    void GetParentFeatures(CMfgList<CMfgObject*>& parents) const;
    void GetInteractingFeatures(CMfgList<CMfgObject*>& features) const;
    // Set by recognition once every feature of the run is made.
    void SetRelatedFeatures(std::vector<CMfgObject*> parents, std::vector<CMfgObject*> interacting);

private:
    // Few features have relations: those that do keep them in a block of their own.
    struct Relations
    {
        std::vector<CMfgObject*> parents;
        std::vector<CMfgObject*> interacting;
    };

    FeatureFaces m_faces;
    FRVector m_axis;
    std::unique_ptr<Relations> m_relations;
};
