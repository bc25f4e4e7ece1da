// A simple hole of one diameter. Lengths in metres.
#pragma once

#include "CMfgHoleChain.h"

class BRASKLET_API CMfgSimpleHole : public CMfgHoleChain
{
public:
    struct Measures
    {
        double holeDiameter = 0.0;
        double depth = 0.0;
    };

    CMfgSimpleHole(int type, FeatureFaces faces, const FRVector& axis,
                   std::span<CMfgObject* const> members, const Measures& measures);

    double GetHoleDiameter() const { return m_measures.holeDiameter; }
    double GetDepth() const { return m_measures.depth; }
    // The included angle of the floor's point, radians; pi for a flat floor.
    double GetBottomAngle() const { return bottomAngle(); }

private:
    Measures m_measures;
};
