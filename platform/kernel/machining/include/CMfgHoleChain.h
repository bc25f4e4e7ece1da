// Holes recognised together along one axis; the compound hole kinds are chains too.
#pragma once

#include "CMfgFeature.h"
#include "CMfgList.h"

class BRASKLET_API CMfgHoleChain : public CMfgFeature
{
public:
    // The members may hold null entries; they stay owned by the view.
    CMfgHoleChain(int type, std::vector<CComPtr<IFace>> faces, const FRVector& axis,
                  std::vector<CMfgObject*> members);

    // Appends the members in chain order.
    void GetMfgHoleFeatureList(CMfgList<CMfgObject*>& members) const;

private:
    std::vector<CMfgObject*> m_members;
};
