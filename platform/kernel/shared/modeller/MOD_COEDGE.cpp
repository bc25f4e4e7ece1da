#include "MOD_COEDGE.h"

#include "EdgeCurve.h"
#include "FaceSurface.h"
#include "MILFace.h"
#include "MIL_MODELER.h"

#include <algorithm>
#include <cmath>

inline namespace FR_KERNEL_FAMILY
{
namespace
{
// How finely faces' arcs are cut when the side of the plane the other face lies on is judged.
constexpr int kSideSamplesPerTurn = 32;
// How far into the other face the kernel looks for it, from the edge's middle (metres).
constexpr double kSideProbe = 1e-5;

// The signed distance from the plane of the point of the face's boundary farthest from it.
double FarthestSide(const MOD_FACE& face, const FRPosition& planePoint, const FRVector& normal)
{
    std::vector<std::vector<FRPosition>> loops;
    MILFace(face).GetLoopPolygons(kSideSamplesPerTurn, loops);
    double farthest = 0.0;
    for (const auto& loop : loops)
    {
        for (const FRPosition& point : loop)
        {
            const double side = dot(point - planePoint, normal);
            if (std::abs(side) > std::abs(farthest))
                farthest = side;
        }
    }
    return farthest;
}

// Which side of the plane (through `middle`, with that normal) the other face lies on next to
// the edge: negative below, positive above, 0 in the plane.
double SideNextToEdge(const MOD_FACE& other, const FaceSurface& surface, bool tangent,
                      const FRPosition& middle, const FRVector& edgeTangent, const FRVector& normal)
{
    if (surface.type == MIL_SURF_PLANE)
    {
        if (tangent)
            return 0.0;
        // The other plane leaves the edge square to it, into the face.
        FRUnitVector across(surface.direction * edgeTangent);
        if (!MILFace(other).ContainsPoint(middle + across * kSideProbe, kSideSamplesPerTurn))
            across = FRUnitVector(-across);
        return dot(across, normal);
    }
    if (surface.type == MIL_SURF_CYLINDER && tangent)
    {
        // A tangent cylinder curves towards its axis.
        const FRPosition axisFoot = middle.project(surface.point, surface.direction);
        return dot(axisFoot - middle, normal);
    }
    return FarthestSide(other, middle, normal);
}
} // namespace

MOD_COEDGE::MOD_COEDGE(ICoedge* coedge) : m_coedge(coedge) {}

MOD_COEDGE::MOD_COEDGE(IUnknown* entity)
{
    if (entity != nullptr)
        entity->QueryInterface(__uuidof(ICoedge), reinterpret_cast<void**>(&m_coedge));
}

MOD_EDGE MOD_COEDGE::edge() const
{
    CComPtr<IEdge> edge;
    if (m_coedge)
        m_coedge->GetEdge(&edge);
    return MOD_EDGE(edge);
}

MOD_FACE MOD_COEDGE::owner_face() const
{
    CComPtr<IFace> face;
    if (m_coedge)
        m_coedge->GetFace(&face);
    return MOD_FACE(face);
}

MOD_FACE MOD_COEDGE::owner_face_partner() const
{
    CComPtr<ICoedge> other;
    if (!m_coedge || m_coedge->GetOtherCoedge(&other) != S_OK || !other)
        return {};
    return MOD_COEDGE(other).owner_face();
}

// The other face lies below the plane (into the body) at a convex edge and above it at a
// concave one; it is tangent when its normal at the edge's middle is the plane's.
int MOD_COEDGE::edge_mid_convexity(double& angle) const
{
    angle = 0.0;
    FaceSurface plane;
    EdgeCurve curve;
    if (!ReadFaceSurface(owner_face().data(), plane) || plane.type != MIL_SURF_PLANE ||
        !ReadEdgeCurve(edge().data(), curve))
        return MIL_CONVEXITY_UNKNOWN;
    const MOD_FACE partner = owner_face_partner();
    if (partner.isNULL())
        return MIL_OPEN;
    FaceSurface other;
    if (!ReadFaceSurface(partner.data(), other))
        return MIL_CONVEXITY_UNKNOWN;

    const FRPosition middle = curve.pointAt((curve.t0 + curve.t1) / 2);
    const FRUnitVector otherNormal = other.normalLineAt(middle);
    const double alignment = std::min(1.0, std::abs(dot(otherNormal, plane.direction)));
    if (!otherNormal.is_zero())
        angle = std::acos(alignment);
    const bool tangent = !otherNormal.is_zero() && alignment > 1.0 - FR_KERN_RESABS;
    const double side = SideNextToEdge(partner, other, tangent, middle,
                                       curve.tangentAt((curve.t0 + curve.t1) / 2), plane.direction);
    if (std::abs(side) <= MIL_MODELER::mil_modeler.length_tolerance())
        return tangent ? MIL_TANGENT_FLAT : MIL_CONVEXITY_UNKNOWN;
    if (side < 0.0)
        return tangent ? MIL_TANGENT_CONVEX : MIL_CONVEX;
    return tangent ? MIL_TANGENT_CONCAVE : MIL_CONCAVE;
}
} // namespace FR_KERNEL_FAMILY
