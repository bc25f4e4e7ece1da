// The recognised features of a manufacturing view. The container owns them; they live
// until the view is terminated or the next run replaces them.
#pragma once

#include "BraskletApi.h"
#include "CMfgList.h"
#include "CMfgObject.h"
#include "ObjectStore.h"

#include <vector>

class BRASKLET_API CMfgFeatureContainer
{
public:
    CMfgFeatureContainer();
    ~CMfgFeatureContainer();
    CMfgFeatureContainer(const CMfgFeatureContainer&) = delete;
    CMfgFeatureContainer& operator=(const CMfgFeatureContainer&) = delete;

    // Appends the view's features in the order they were recognised. Members of chains
    // and features of turn blocks are reached through their parent, not listed here.
    void GetAllFeatures(CMfgList<CMfgObject*>& features) const;

private:
    friend class CMfgViewManager;

    // Takes every object of a run and the list of its top-level features.
    void Replace(ObjectStore owned, std::vector<CMfgObject*> features);

    ObjectStore m_owned;
    std::vector<CMfgObject*> m_features;
};
