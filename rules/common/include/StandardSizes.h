// The standard drill sizes of the two standard drill rules: the sizes a rule registers and
// the search of a diameter among them.
#pragma once

#include <CQelRule.h>

#include <vector>

struct NearestStandardSizes
{
    bool matched = false;
    // The nearest size on each side of the diameter; 0 for a side without any.
    double smaller = 0.0;
    double larger = 0.0;
};

// The first size within the tolerance of the diameter matches; else the nearest size on
// each side, the first in table order among sizes within 1e-6 of each other.
NearestStandardSizes FindNearestStandardSizes(const std::vector<double>& sizes, double diameter,
                                              double tolerance);

// Writes the table's sizes, divided by unitsPerMetre, over the parameter's first values into
// converted; returns all the parameter's values, so a second registration counts no size
// twice.
std::vector<double> StoreStandardSizes(CQelParameter<double>& parameter,
                                       const std::vector<double>& tableSizes, double unitsPerMetre,
                                       std::vector<double>& converted);
