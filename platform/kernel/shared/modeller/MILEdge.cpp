/*
 * Finds the closest point on an edge by reading its curve from the host on each call; on failure
 * both outputs stay untouched.
 */
#include "MILEdge.h"

#include "EdgeCurve.h"

inline namespace FR_KERNEL_FAMILY
{
MILEdge::MILEdge(const MOD_EDGE& edge) : m_edge(edge) {}

bool MILEdge::GetClosestPointOn(const FRPosition& position, FRPosition& closest,
                                double& param) const
{
    EdgeCurve curve;
    if (!ReadEdgeCurve(m_edge.data(), curve))
        return false;
    closest = curve.closestPoint(position, param);
    return true;
}
} // namespace FR_KERNEL_FAMILY
