// Turned features grouped into one block (type code 29).
#pragma once

#include "CMfgList.h"
#include "CMfgTurnFeature.h"

class BRASKLET_API CMfgTurnBlockFeature : public CMfgTurnFeature
{
public:
    // The block features may hold null entries; they stay owned by the view.
    CMfgTurnBlockFeature(int type, FeatureFaces faces, const FRVector& axis,
                         std::vector<CMfgObject*> blockFeatures,
                         const CMfgTurnPlacement& placement = {});

    // Appends the features of the block in order.
    void GetBlockFeatures(CMfgList<CMfgObject*>& features) const;

private:
    std::vector<CMfgObject*> m_blockFeatures;
};
