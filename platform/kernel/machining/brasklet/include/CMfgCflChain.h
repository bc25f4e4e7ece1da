// A chain of fillets recognised together (type code 40).
#pragma once

#include "CMfgFeature.h"

class BRASKLET_API CMfgCflChain : public CMfgFeature
{
public:
    // The members may hold null entries; they stay owned by the view.
    CMfgCflChain(int type, FeatureFaces faces, const FRVector& axis,
                 std::vector<CMfgObject*> members = {});

    // Appends the members in chain order.
    void GetMfgCflFeatureList(CMfgList<CMfgObject*>& members) const;

private:
    std::vector<CMfgObject*> m_members;
};
