/*
 * Looks up a diameter among standard sizes and copies a size table into a rule parameter. The
 * search passes once over the sizes, which need no order, and yields either a match or the nearest
 * neighbour on each side. Storing divides the table sizes by the units per metre, so 5 at 1000
 * units becomes 0.005.
 */
#include "StandardSizes.h"

#include "GeomTolerance.h"

#include <cmath>
#include <optional>

NearestStandardSizes FindNearestStandardSizes(const std::vector<double>& sizes, double diameter,
                                              double tolerance)
{
    NearestStandardSizes nearest;
    std::optional<double> smallerGap;
    std::optional<double> largerGap;
    for (double size : sizes)
    {
        // Sizes above the diameter have negative gaps, so the nearest larger one has the greatest
        // gap: for 10 among 8, 9 and 12 the gaps 2, 1 and -2 leave 9 and 12.
        const double gap = diameter - size;
        if (std::abs(gap) <= tolerance)
            return {true, 0.0, 0.0};
        if (gap > GeomTolerance)
        {
            if (!smallerGap || gap < *smallerGap - GeomTolerance)
            {
                smallerGap = gap;
                nearest.smaller = size;
            }
        }
        else if (!largerGap || gap > *largerGap + GeomTolerance)
        {
            largerGap = gap;
            nearest.larger = size;
        }
    }
    return nearest;
}

std::vector<double> StoreStandardSizes(CQelParameter<double>& parameter,
                                       const std::vector<double>& tableSizes, double unitsPerMetre,
                                       std::vector<double>& converted)
{
    converted = tableSizes;
    for (std::size_t i = 0; i < converted.size(); ++i)
    {
        converted[i] /= unitsPerMetre;
        const int index = static_cast<int>(i);
        if (index < parameter.m_values.GetSize())
            parameter.m_values[index] = converted[i];
        else
            parameter.m_values.Add(converted[i]);
    }
    // Values the parameter held beyond the table's length are kept and returned too.
    std::vector<double> stored;
    stored.reserve(static_cast<std::size_t>(parameter.m_values.GetSize()));
    for (int i = 0; i < parameter.m_values.GetSize(); ++i)
        stored.push_back(parameter.m_values[i]);
    return stored;
}
