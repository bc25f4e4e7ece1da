// A tapered hole. Lengths in metres.
#pragma once

#include "CMfgHoleChain.h"

class BRASKLET_API CMfgTaperHole : public CMfgHoleChain
{
public:
    struct Measures
    {
        double holeDiameter = 0.0;
        double depth = 0.0;
    };

    CMfgTaperHole(int type, FeatureFaces faces, const FRVector& axis,
                  std::span<CMfgObject* const> members, const Measures& measures);

    double GetHoleDiameter() const { return m_measures.holeDiameter; }
    double GetDepth() const { return m_measures.depth; }
    // How far the floor's point reaches below where the wall ends; 0 for a flat floor.
    double GetBottomDepth() const { return bottomDepth(GetHoleDiameter()); }
    // The angle between the wall and the axis, radians.
    double GetTaperAngle() const { return taperAngle(); }

private:
    Measures m_measures;
};
