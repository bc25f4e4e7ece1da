// What the recognizer does with the features of each of the machining kernel's feature type
// codes, which are also the keys under which the machining document keeps its features and
// by which the rules ask for them.
#pragma once

#include <MfgFeatureTypes.h>

#include <algorithm>
#include <array>

// Kept even when one of their faces is toroidal.
inline constexpr std::array<int, 11> kTorusExemptFeatureTypes = {
    4, 6, 8, MfgFillet, 17, 19, 20, 22, 23, MfgTurnBlock, MfgCflChain};

// The turn features and the turn block: each of their faces gets its turn profile.
inline constexpr auto kProfiledFeatureTypes = []
{
    std::array<int, kTurnFeatureTypes.size() + 1> types{};
    std::ranges::copy(kTurnFeatureTypes, types.begin());
    types.back() = MfgTurnBlock;
    return types;
}();

constexpr bool IsTorusExempt(int type)
{
    return std::ranges::find(kTorusExemptFeatureTypes, type) != kTorusExemptFeatureTypes.end();
}

constexpr bool HasTurnProfiles(int type)
{
    return std::ranges::find(kProfiledFeatureTypes, type) != kProfiledFeatureTypes.end();
}
