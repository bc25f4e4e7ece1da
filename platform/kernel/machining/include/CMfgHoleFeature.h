// A single hole: one round stretch of a hole, the member kind of hole chains.
#pragma once

#include "CMfgFeature.h"

class BRASKLET_API CMfgHoleFeature : public CMfgFeature
{
public:
    struct Measures
    {
        double radius = 0.0;
        double radiusAtExtent1 = 0.0;
        double radiusAtExtent2 = 0.0;
        double depth = 0.0;
        bool cfl = false;
    };

    CMfgHoleFeature(int type, std::vector<CComPtr<IFace>> faces, const FRVector& axis,
                    const Measures& measures);

    // True for a hole that the kernel also takes as part of a fillet chain.
    bool IsCfl() const { return m_measures.cfl; }
    double GetRadius() const { return m_measures.radius; }
    double GetRadiusAtExtent1() const { return m_measures.radiusAtExtent1; }
    double GetRadiusAtExtent2() const { return m_measures.radiusAtExtent2; }
    double GetDepth() const { return m_measures.depth; }

private:
    Measures m_measures;
};
