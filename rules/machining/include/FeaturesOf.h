// The walk every handler makes over the features of one type code.
#pragma once

#include <CMfgFeature.h>

#include <ranges>
#include <vector>

// The features that are a Feature, front to back. Null entries, and features stored under a
// code whose class they do not have, are left out.
template <class Feature>
auto FeaturesOf(const std::vector<const CMfgFeature*>& features)
{
    return features |
           std::views::transform([](const CMfgFeature* feature)
                                 { return dynamic_cast<const Feature*>(feature); }) |
           std::views::filter([](const Feature* feature) { return feature != nullptr; });
}

// The view refers to the vector, so the vector must outlive the walk.
template <class Feature>
void FeaturesOf(std::vector<const CMfgFeature*>&& features) = delete;
