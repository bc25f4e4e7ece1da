/*
 * Adds to a turn feature the list of features that form its block. GetBlockFeatures appends raw
 * pointers in stored order and keeps what the list already holds.
 */
#include "CMfgTurnBlockFeature.h"

CMfgTurnBlockFeature::CMfgTurnBlockFeature(int type, FeatureFaces faces, const FRVector& axis,
                                           std::vector<CMfgObject*> blockFeatures,
                                           const CMfgTurnPlacement& placement)
    : CMfgTurnFeature(type, std::move(faces), axis, placement),
      m_blockFeatures(std::move(blockFeatures))
{
}

void CMfgTurnBlockFeature::GetBlockFeatures(CMfgList<CMfgObject*>& features) const
{
    for (CMfgObject* feature : m_blockFeatures)
        features.AddTail(feature);
}
