// A counterbored hole: a hole below a wider, flat-bottomed bore. Lengths in metres.
#pragma once

#include "CMfgHoleChain.h"

class BRASKLET_API CMfgCounterBoreHole : public CMfgHoleChain
{
public:
    struct Measures
    {
        double holeDiameter = 0.0;
        double boreDiameter = 0.0;
        double depth = 0.0;
        double boreDepth = 0.0;
    };

    CMfgCounterBoreHole(int type, FeatureFaces faces, const FRVector& axis,
                        std::span<CMfgObject* const> members, const Measures& measures);

    double GetHoleDiameter() const { return m_measures.holeDiameter; }
    double GetBoreDiameter() const { return m_measures.boreDiameter; }
    double GetDepth() const { return m_measures.depth; }
    double GetBoreDepth() const { return m_measures.boreDepth; }
    // How far the floor's point reaches below where the wall ends; 0 for a flat floor.
    double GetBottomDepth() const { return bottomDepth(GetHoleDiameter()); }

private:
    Measures m_measures;
};
