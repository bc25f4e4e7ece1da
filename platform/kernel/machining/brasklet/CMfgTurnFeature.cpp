/*
 * Answers for a turned feature's axis, location and profile. The placement is fixed at
 * construction, but CMfgViewManager::RunProcess adds the profile segments later.
 */
#include "CMfgTurnFeature.h"

CMfgTurnFeature::CMfgTurnFeature(int type, FeatureFaces faces, const FRVector& axis,
                                 const CMfgTurnPlacement& placement)
    : CMfgFeature(type, std::move(faces), axis), m_placement(placement)
{
}

void CMfgTurnFeature::GetProfile(FRProfileList& profile) const
{
    for (const FRProfileSegment& segment : m_profile)
        profile.Add(new FRProfileSegment(segment));
}

void CMfgTurnFeature::GetTurnAxis(double axis[3]) const
{
    m_placement.turnAxis.get(axis);
}

void CMfgTurnFeature::GetTurnAxisRefPosition(double position[3]) const
{
    m_placement.axisPosition.get(position);
}

int CMfgTurnFeature::GetFeatureLocationType() const
{
    return m_placement.locationType;
}
