// The machining kernel's feature type codes: the keys under which the machining document
// keeps its features, by which the rules ask for them, and what the recognizer does with
// the features of each code.
#pragma once

#include <algorithm>
#include <array>

enum MachiningFeatureType_e : int
{
    MfgSingleHole = 1,
    MfgHoleChain = 2,
    MfgCounterBoreHole = 11,
    MfgCounterDrillHole = 12,
    MfgCounterSunkHole = 13,
    MfgSimpleHole = 14,
    MfgTaperHole = 15,
    MfgTurnBlock = 29,
};

// Kept even when one of their faces is toroidal.
inline constexpr std::array<int, 11> kTorusExemptFeatureTypes = {4,  6,  8,  9,  17, 19,
                                                                 20, 22, 23, 29, 40};

// The turn features and the turn block: each of their faces gets its turn profile.
inline constexpr std::array<int, 11> kProfiledFeatureTypes = {17, 19, 20, 21, 22,          23,
                                                              24, 25, 26, 27, MfgTurnBlock};

constexpr bool IsTorusExempt(int type)
{
    return std::ranges::find(kTorusExemptFeatureTypes, type) != kTorusExemptFeatureTypes.end();
}

constexpr bool HasTurnProfiles(int type)
{
    return std::ranges::find(kProfiledFeatureTypes, type) != kProfiledFeatureTypes.end();
}
