// The walk every handler makes over the features of one type code.
#pragma once

#include <CMfgFeature.h>
#include <RememberedCast.h>

#include <vector>

// The features that are a Feature, front to back. Null entries, and features stored under a
// code whose class they do not have, are left out. A list rather than a view: Clang 14
// cannot compile the standard library's views.
template <class Feature>
std::vector<const Feature*> FeaturesOf(const std::vector<const CMfgFeature*>& features)
{
    std::vector<const Feature*> found;
    found.reserve(features.size());
    frkernel::RememberedCast<const Feature> cast;
    for (const CMfgFeature* feature : features)
        if (const Feature* typed = cast(feature))
            found.push_back(typed);
    return found;
}
