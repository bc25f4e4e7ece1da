// Kernel features for rule tests, made directly with the kernel's constructors over the
// faces of a part that the stand-in host opened. Lengths in metres.
#pragma once

#include <CMfgCounterBoreHole.h>
#include <CMfgCounterDrillHole.h>
#include <CMfgCounterSunkHole.h>
#include <CMfgHoleChain.h>
#include <CMfgHoleFeature.h>
#include <CMfgSimpleHole.h>
#include <CMfgTaperHole.h>

#include <memory>
#include <vector>

using Faces = std::vector<CComPtr<IFace>>;

// The faces are taken by value and moved into the feature, so a caller that needs its vector
// afterwards passes a copy. The return value is the sole owner of the new feature.
inline std::unique_ptr<CMfgHoleFeature> HoleMember(int type, Faces faces,
                                                   const CMfgHoleFeature::Measures& measures)
{
    return std::make_unique<CMfgHoleFeature>(type, std::move(faces), FRVector(), measures);
}

// A plain hole member of the given diameter, the same at both extents.
inline std::unique_ptr<CMfgHoleFeature> PlainHole(Faces faces, double diameter, double depth)
{
    const double radius = diameter / 2.0;
    // The first three measures are radii: a diameter of 0.01 with depth 0.04 becomes {0.005,
    // 0.005, 0.005, 0.04, false}.
    return HoleMember(1, std::move(faces), {radius, radius, radius, depth, false});
}

// Moving the vector hands over the pointers in their given order; the member objects themselves
// are neither copied nor moved.
inline std::unique_ptr<CMfgHoleChain> HoleChain(int type, Faces faces,
                                                std::vector<CMfgObject*> members)
{
    return std::make_unique<CMfgHoleChain>(type, std::move(faces), FRVector(), std::move(members));
}

// The type is left to the caller, while the builders below fix theirs. The diameter goes in whole,
// not halved as in PlainHole.
inline std::unique_ptr<CMfgSimpleHole> SimpleHole(int type, Faces faces, double diameter,
                                                  double depth)
{
    // The empty member list and the measures need their types spelled out, because make_unique
    // cannot deduce a type from a bare braced list.
    return std::make_unique<CMfgSimpleHole>(type, std::move(faces), FRVector(),
                                            std::vector<CMfgObject*>{},
                                            CMfgSimpleHole::Measures{diameter, depth});
}

// The caller fills the measures in the class's own struct, and they pass through without
// conversion; the member list stays empty.
inline std::unique_ptr<CMfgCounterBoreHole>
CounterBoreHole(Faces faces, const CMfgCounterBoreHole::Measures& measures)
{
    return std::make_unique<CMfgCounterBoreHole>(11, std::move(faces), FRVector(),
                                                 std::vector<CMfgObject*>{}, measures);
}

inline std::unique_ptr<CMfgCounterDrillHole>
CounterDrillHole(Faces faces, const CMfgCounterDrillHole::Measures& measures)
{
    return std::make_unique<CMfgCounterDrillHole>(12, std::move(faces), FRVector(),
                                                  std::vector<CMfgObject*>{}, measures);
}

inline std::unique_ptr<CMfgCounterSunkHole>
CounterSunkHole(Faces faces, const CMfgCounterSunkHole::Measures& measures)
{
    return std::make_unique<CMfgCounterSunkHole>(13, std::move(faces), FRVector(),
                                                 std::vector<CMfgObject*>{}, measures);
}

// Like SimpleHole, this stores the full diameter, here under the fixed type 15.
inline std::unique_ptr<CMfgTaperHole> TaperHole(Faces faces, double diameter, double depth)
{
    return std::make_unique<CMfgTaperHole>(15, std::move(faces), FRVector(),
                                           std::vector<CMfgObject*>{},
                                           CMfgTaperHole::Measures{diameter, depth});
}
