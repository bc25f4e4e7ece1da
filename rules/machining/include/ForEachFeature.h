// The walk every handler makes over the features of one type code.
#pragma once

#include <CMfgFeature.h>

#include <vector>

// Calls visit with each feature that is a Feature, front to back. Null entries, and features
// stored under a code whose class they do not have, are skipped.
template <class Feature, class Visit>
void ForEachFeature(const std::vector<const CMfgFeature*>& features, Visit visit)
{
    for (const CMfgFeature* feature : features)
    {
        if (const auto* typed = dynamic_cast<const Feature*>(feature))
            visit(*typed);
    }
}
