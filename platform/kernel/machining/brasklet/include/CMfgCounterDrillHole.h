// A counterdrilled hole: a hole below a wider drilled part and its sink. Lengths in metres.
#pragma once

#include "CMfgHoleChain.h"

class BRASKLET_API CMfgCounterDrillHole : public CMfgHoleChain
{
public:
    struct Measures
    {
        double holeDiameter = 0.0;
        double drillDiameter = 0.0;
        double depth = 0.0;
        double sinkDepth = 0.0;
        double drillDepth = 0.0;
    };

    CMfgCounterDrillHole(int type, FeatureFaces faces, const FRVector& axis,
                         std::span<CMfgObject* const> members, const Measures& measures);

    double GetHoleDiameter() const { return m_measures.holeDiameter; }
    double GetDrillDiameter() const { return m_measures.drillDiameter; }
    double GetDepth() const { return m_measures.depth; }
    double GetSinkDepth() const { return m_measures.sinkDepth; }
    double GetDrillDepth() const { return m_measures.drillDepth; }
    // How far the floor's point reaches below where the wall ends; 0 for a flat floor.
    double GetBottomDepth() const { return bottomDepth(GetHoleDiameter()); }

private:
    Measures m_measures;
};
