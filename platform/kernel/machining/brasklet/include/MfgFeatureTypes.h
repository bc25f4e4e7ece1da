// The kernel's feature type codes (CMfgObject::GetType of a recognised feature): the codes of
// one kind of feature each, and the groups of codes that share a feature class.
#pragma once

#include <array>

enum MachiningFeatureType_e : int
{
    MfgSingleHole = 1,
    MfgHoleChain = 2,
    MfgFillet = 9,
    MfgCounterBoreHole = 11,
    MfgCounterDrillHole = 12,
    MfgCounterSunkHole = 13,
    MfgSimpleHole = 14,
    MfgTaperHole = 15,
    MfgTurnBlock = 29,
    MfgCflChain = 40,
};

// Hole chains besides MfgHoleChain.
inline constexpr std::array<int, 2> kOtherHoleChainTypes = {10, 16};
// Milled features (CMfgMillingFeature).
inline constexpr std::array<int, 5> kMillingFeatureTypes = {4, 6, 7, 8, 28};
// Turned features (CMfgTurnFeature).
inline constexpr std::array<int, 10> kTurnFeatureTypes = {17, 19, 20, 21, 22, 23, 24, 25, 26, 27};
