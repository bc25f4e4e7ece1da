// A turned feature: a face group of revolution about the turning axis, with its turned
// profile.
#pragma once

#include "CMfgFeature.h"
#include "FRPosition.h"
#include "FRProfileSegment.h"

#include <vector>

using FRProfileList = AFRList<FRProfileSegment*, 0, 1, voidkey<FRProfileSegment*>>;

// Where a turn feature turns, as the kernel places it.
struct CMfgTurnPlacement
{
    FRVector turnAxis;       // zero when the kernel gives the feature none
    FRPosition axisPosition; // a point of the turning axis
    int locationType = 0;    // the kernel's location type code
};

class BRASKLET_API CMfgTurnFeature : public CMfgFeature
{
public:
    CMfgTurnFeature(int type, FeatureFaces faces, const FRVector& axis,
                    const CMfgTurnPlacement& placement = {});

    // Appends a new copy of each segment of the profile, in the order of the feature's
    // faces; the caller deletes them.
    void GetProfile(FRProfileList& profile) const;
    void GetTurnAxis(double axis[3]) const;
    void GetTurnAxisRefPosition(double position[3]) const;
    int GetFeatureLocationType() const;

private:
    friend class CMfgViewManager;

    CMfgTurnPlacement m_placement;
    std::vector<FRProfileSegment> m_profile;
};
