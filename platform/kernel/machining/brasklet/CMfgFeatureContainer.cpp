/*
 * Keeps a view's feature list beside the store that owns the objects; callers of GetAllFeatures
 * get raw pointers.
 */
#include "CMfgFeatureContainer.h"

CMfgFeatureContainer::CMfgFeatureContainer() = default;

CMfgFeatureContainer::~CMfgFeatureContainer() = default;

void CMfgFeatureContainer::GetAllFeatures(CMfgList<CMfgObject*>& features) const
{
    for (CMfgObject* feature : m_features)
        features.AddTail(feature);
}

// Pointers handed out earlier must not be used afterwards, as the old store is replaced.
void CMfgFeatureContainer::Replace(ObjectStore owned, std::vector<CMfgObject*> features)
{
    m_features = std::move(features);
    m_owned = std::move(owned);
}
