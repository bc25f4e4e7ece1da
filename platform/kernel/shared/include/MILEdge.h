// The kernel's reading of a host edge.
#pragma once

#include "FRPosition.h"
#include "MOD_EDGE.h"

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MILEdge
{
public:
    explicit MILEdge(const MOD_EDGE& edge);

    // The point of the edge closest to position and its curve parameter (see
    // IEdge::GetParamRange); false, leaving both as they were, for a null edge or one whose
    // curve cannot be read.
    bool GetClosestPointOn(const FRPosition& position, FRPosition& closest, double& param) const;

private:
    MOD_EDGE m_edge;
};
} // namespace FR_KERNEL_FAMILY
