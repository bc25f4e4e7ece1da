/*
 * Answers questions about one use of an edge by a face: its curve, the faces on either side and
 * whether the edge is convex. Curve queries go through edgeCurve, which fetches the edge's curve
 * once and keeps it for later calls. Positions and parameters follow the edge's own direction,
 * with no change for a reversed coedge. Convexity combines both faces' normals at the middle of
 * the edge with the side of one face's plane on which the other face lies.
 */
#include "MOD_COEDGE.h"

#include "EdgeGeometry.h"
#include "FRResolution.h"
#include "HostReference.h"
#include "SurfaceGeometry.h"

#include <atlbase.h>

#include <cmath>
#include <vector>

namespace
{
CComPtr<IEdge> EdgeOf(ICoedge* coedge)
{
    CComPtr<IEdge> edge;
    if (coedge != nullptr)
        coedge->GetEdge(&edge);
    return edge;
}

MOD_FACE FaceOf(ICoedge* coedge)
{
    CComPtr<IFace> face;
    if (coedge != nullptr)
        coedge->GetFace(&face);
    return MOD_FACE(face);
}
} // namespace

MOD_COEDGE::MOD_COEDGE() = default;

MOD_COEDGE::MOD_COEDGE(ICoedge* coedge)
{
    HoldReference(m_coedge, coedge);
}

MOD_COEDGE::MOD_COEDGE(const MOD_COEDGE& other) : m_curve(other.m_curve)
{
    HoldReference(m_coedge, other.m_coedge);
}

MOD_COEDGE& MOD_COEDGE::operator=(const MOD_COEDGE& other)
{
    HoldReference(m_coedge, other.m_coedge);
    m_curve = other.m_curve;
    return *this;
}

MOD_COEDGE::~MOD_COEDGE()
{
    DropReference(m_coedge);
}

const MOD_CURVE& MOD_COEDGE::edgeCurve() const
{
    // The curve is fetched on first use, so this const method fills m_curve. The temporary edge
    // pointer lives until the statement ends, by which time MOD_CURVE holds its own reference.
    if (m_curve.isNULL() && m_coedge != nullptr)
        m_curve = MOD_CURVE(EdgeOf(m_coedge).p);
    return m_curve;
}

MILCurveType MOD_COEDGE::analytic_curve_type(FRPosition& centre) const
{
    const EdgeGeometry* geometry = edgeCurve().geometry();
    if (geometry == nullptr)
        return MIL_CURVE_NONE;
    // For other kinds centre is left as the caller had it.
    if (geometry->type == MIL_CURVE_CIRCLE)
        centre = geometry->centre;
    return geometry->type;
}

bool MOD_COEDGE::start_end_params_pos(double& t0, double& t1, FRPosition& start,
                                      FRPosition& end) const
{
    const EdgeGeometry* geometry = edgeCurve().geometry();
    if (geometry == nullptr)
        return false;
    t0 = geometry->t0;
    t1 = geometry->t1;
    start = geometry->start;
    end = geometry->end;
    return true;
}

FRPosition MOD_COEDGE::param_pos(double t) const
{
    const EdgeGeometry* geometry = edgeCurve().geometry();
    return geometry ? geometry->pointAt(t) : FRPosition();
}

MOD_CURVE MOD_COEDGE::curve() const
{
    return edgeCurve();
}

MOD_FACE MOD_COEDGE::face() const
{
    return FaceOf(m_coedge);
}

MOD_FACE MOD_COEDGE::partner_face() const
{
    CComPtr<ICoedge> partner;
    // The test is for S_OK itself, so another success code such as S_FALSE also means no partner.
    if (m_coedge == nullptr || m_coedge->GetOtherCoedge(&partner) != S_OK)
        return MOD_FACE();
    return FaceOf(partner);
}

CComPtr<IEdge> MOD_COEDGE::edge() const
{
    return EdgeOf(m_coedge);
}

namespace
{
// The surface's normal at a point of the face, either sense; false for the kinds without one
// here (torus, surface of revolution) and unreadable faces.
bool NormalAt(IFace* face, const FRPosition& at, FRUnitVector& normal)
{
    LONG kind = 0;
    if (face == nullptr || FAILED(face->GetSurfaceKind(&kind)))
        return false;
    double point[3] = {0, 0, 0}, axis[3] = {0, 0, 0};
    double radius = 0.0, halfAngle = 0.0;
    switch (kind)
    {
    case voSurfacePlane:
        if (FAILED(face->GetPlane(point, axis)))
            return false;
        normal = FRUnitVector(axis[0], axis[1], axis[2]);
        return true;
    case voSurfaceCylinder:
    case voSurfaceCone:
    {
        const HRESULT hr = kind == voSurfaceCylinder
                               ? face->GetCylinder(point, axis, &radius)
                               : face->GetCone(point, axis, &radius, &halfAngle);
        if (FAILED(hr))
            return false;
        const FRUnitVector direction(axis[0], axis[1], axis[2]);
        const FRVector offset = at - FRPosition(point);
        const FRUnitVector radial(offset - direction * dot(offset, direction));
        // For a cylinder halfAngle is still 0, which leaves just the radial direction. A cone with
        // a half angle of 30 degrees about +z gives (0.87, 0, -0.5) on its +x side.
        normal = FRUnitVector(radial * std::cos(halfAngle) - direction * std::sin(halfAngle));
        return !normal.is_zero();
    }
    case voSurfaceSphere:
        if (FAILED(face->GetSphere(point, &radius)))
            return false;
        normal = FRUnitVector(at - FRPosition(point));
        return !normal.is_zero();
    default:
        return false;
    }
}

// Where the other face lies against the plane: its boundary point farthest from the plane
// decides; 0 when the boundary lies in the plane.
int SideOfPlane(IFace* plane, IFace* other, const FRPosition& at)
{
    FRUnitVector normal;
    if (!NormalAt(plane, at, normal))
        return 0;
    std::vector<FRPosition> points;
    AppendFaceBoundaryPoints(other, {normal}, points);
    double farthest = 0.0;
    for (const FRPosition& point : points)
    {
        // Distances are taken from at, so it must lie on the plane. Distances of -3, 0.5 and -8
        // leave -8 as the farthest, and the answer is -1.
        const double distance = dot(point - at, normal);
        if (std::abs(distance) > std::abs(farthest))
            farthest = distance;
    }
    if (std::abs(farthest) < FR_RESABS)
        return 0;
    return farthest > 0.0 ? 1 : -1;
}
} // namespace

int MOD_COEDGE::edge_mid_convexity() const
{
    const EdgeGeometry* geometry = edgeCurve().geometry();
    // own and partner keep their faces alive while the raw pointers from face() are in use below.
    const MOD_FACE own = face();
    const MOD_FACE partner = partner_face();
    if (geometry == nullptr || own.isNULL() || partner.isNULL())
        return MIL_ED_UNKNOWN;
    const FRPosition middle = geometry->pointAt((geometry->t0 + geometry->t1) / 2.0);
    FRUnitVector ownNormal, partnerNormal;
    // The absolute value lets faces count as smooth even when their normals point opposite ways,
    // since NormalAt promises no sense. If either normal is missing, this test is passed over.
    if (NormalAt(own.face(), middle, ownNormal) &&
        NormalAt(partner.face(), middle, partnerNormal) &&
        std::abs(dot(ownNormal, partnerNormal)) > 1.0 - FR_RESABS)
        return MIL_ED_SMOOTH;
    int side = 0;
    // A plane is needed to judge sides, so two curved faces that are not smooth here end as
    // unknown.
    if (ReadSurfaceType(own.face()) == MIL_SURF_PLANE)
        side = SideOfPlane(own.face(), partner.face(), middle);
    else if (ReadSurfaceType(partner.face()) == MIL_SURF_PLANE)
        side = SideOfPlane(partner.face(), own.face(), middle);
    if (side == 0)
        return MIL_ED_UNKNOWN;
    // With a plane at z = 10, its normal +z and the other face reaching down to z = 0, side is -1
    // and the edge is convex.
    return side < 0 ? MIL_ED_CONVEX : MIL_ED_CONCAVE;
}
