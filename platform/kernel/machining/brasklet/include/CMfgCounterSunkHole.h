// A countersunk hole: a hole below a conical sink. Lengths in metres.
#pragma once

#include "CMfgHoleChain.h"

class BRASKLET_API CMfgCounterSunkHole : public CMfgHoleChain
{
public:
    struct Measures
    {
        double holeDiameter = 0.0;
        double sinkDiameter = 0.0;
        double depth = 0.0;
        double sinkDepth = 0.0;
    };

    CMfgCounterSunkHole(int type, FeatureFaces faces, const FRVector& axis,
                        std::span<CMfgObject* const> members, const Measures& measures);

    double GetHoleDiameter() const { return m_measures.holeDiameter; }
    double GetSinkDiameter() const { return m_measures.sinkDiameter; }
    double GetDepth() const { return m_measures.depth; }
    double GetSinkDepth() const { return m_measures.sinkDepth; }
    // How far the floor's point reaches below where the wall ends; 0 for a flat floor.
    double GetBottomDepth() const { return bottomDepth(GetHoleDiameter()); }

private:
    Measures m_measures;
};
