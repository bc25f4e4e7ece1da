/*
 * Models a flat sheet profile as straight lines and circular arcs, joined into loops that bound
 * one face. An arc runs about its normal from start to end, and its span, points, closest points
 * and box all follow from that one convention. Loops and the face take ownership of their parts on
 * construction, then write back pointers into them, which GetNext relies on. A closest-point query
 * drops the point onto the plane, tests it against the loops and falls back to the boundary
 * curves.
 */
#include "MILSheet.h"

#include "FRResolution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kFullTurn = 2.0 * std::numbers::pi;
// Arcs are walked in steps of at most this angle when a loop is flattened for the
// enclosure test.
constexpr double kFlatteningStep = std::numbers::pi / 90.0;

// The angle from `from` to `to` about the unit normal, in [0, 2 pi).
double AngleAbout(const FRVector& from, const FRVector& to, const FRUnitVector& normal)
{
    // The product of two FRVectors is the cross product, so this is sine over cosine with the
    // lengths cancelling; neither vector need have unit length. From +x to -y about +z gives
    // atan2(-1, 0), or -90 degrees, which becomes 270.
    double angle = std::atan2(dot(from * to, normal), dot(from, to));
    if (angle < 0.0)
        angle += kFullTurn;
    return angle;
}

// Two unit vectors square to the normal and to each other.
void PlaneAxes(const FRUnitVector& normal, FRUnitVector& u, FRUnitVector& v)
{
    // An axis nearly along the normal would give a cross product close to zero, so y replaces x
    // once the normal's x part reaches 0.9.
    const FRVector other = std::abs(normal.x()) < 0.9 ? FRVector(1, 0, 0) : FRVector(0, 1, 0);
    u = FRUnitVector(other * normal);
    v = FRUnitVector(normal * u);
}

double Length(const MILCurve& curve)
{
    FRPosition centre;
    FRUnitVector normal;
    double radius = 0.0;
    if (curve.GetCircleParams(centre, normal, radius))
        return radius * curve.span();
    return (curve.end() - curve.start()).len();
}
} // namespace

MILCurve MILCurve::Line(const FRPosition& start, const FRPosition& end)
{
    MILCurve curve;
    curve.m_start = start;
    curve.m_end = end;
    return curve;
}

MILCurve MILCurve::Arc(const FRPosition& centre, const FRUnitVector& normal, double radius,
                       const FRPosition& start, const FRPosition& end)
{
    MILCurve curve;
    curve.m_type = MIL_CURVE_CIRCLE;
    curve.m_centre = centre;
    curve.m_normal = normal;
    curve.m_radius = radius;
    curve.m_start = start;
    curve.m_end = end;
    return curve;
}

bool MILCurve::GetType(MILCurveType& type) const
{
    type = m_type;
    return true;
}

bool MILCurve::GetCircleParams(FRPosition& centre, FRUnitVector& normal, double& radius) const
{
    if (m_type != MIL_CURVE_CIRCLE)
        return false;
    centre = m_centre;
    normal = m_normal;
    radius = m_radius;
    return true;
}

FRUnitVector MILCurve::tangentAt(const FRPosition& point) const
{
    if (m_type == MIL_CURVE_CIRCLE)
        return FRUnitVector(m_normal * (point - m_centre));
    return FRUnitVector(m_end - m_start);
}

double MILCurve::span() const
{
    if (m_type != MIL_CURVE_CIRCLE)
        return 0.0;
    const double angle = AngleAbout(m_start - m_centre, m_end - m_centre, m_normal);
    // Coincident ends would measure as about 0 or about 2 pi, so they are taken as a full circle.
    return (m_end - m_start).len() < FR_RESABS ? kFullTurn : angle;
}

FRPosition MILCurve::pointAt(double fraction) const
{
    if (m_type != MIL_CURVE_CIRCLE)
        return m_start + (m_end - m_start) * fraction;
    const FRVector radial = m_start - m_centre;
    // across is the radius turned a quarter turn forward. For a quarter arc about +z that starts
    // at (2, 0, 0) around the origin, fraction 0.5 gives 45 degrees and (1.41, 1.41, 0).
    const FRVector across = m_normal * radial;
    const double angle = span() * fraction;
    return m_centre + radial * std::cos(angle) + across * std::sin(angle);
}

FRPosition MILCurve::closestPoint(const FRPosition& p) const
{
    if (m_type != MIL_CURVE_CIRCLE)
    {
        const FRVector run = m_end - m_start;
        const double length2 = dot(run, run);
        // Clamping keeps the point on the segment: from (0, 0, 0) to (10, 0, 0), the point (12, 3,
        // 0) gives 1.2, cut to 1. A zero-length line gives its start.
        const double t =
            length2 > 0.0 ? std::clamp(dot(p - m_start, run) / length2, 0.0, 1.0) : 0.0;
        return m_start + run * t;
    }
    const FRVector offset = p - m_centre;
    const FRVector inPlane = offset - m_normal * dot(offset, m_normal);
    // On the axis every arc point is equally far away, so the start stands for them all.
    if (inPlane.is_zero())
        return m_start;
    const double angle = AngleAbout(m_start - m_centre, inPlane, m_normal);
    if (angle <= span())
        return m_centre + FRUnitVector(inPlane) * m_radius;
    return (p - m_start).len() <= (p - m_end).len() ? m_start : m_end;
}

FRBox MILCurve::box() const
{
    FRBox box(m_start, m_end);
    if (m_type != MIL_CURVE_CIRCLE)
        return box;
    const FRVector u = m_start - m_centre;
    const FRVector v = m_normal * u;
    const double arcSpan = span();
    for (int axis = 0; axis < 3; ++axis)
    {
        // The coordinate c + u cos t + v sin t is extreme where tan t = v / u.
        const double extreme = std::atan2(v[axis], u[axis]);
        for (double angle : {extreme, extreme + std::numbers::pi})
        {
            // extreme can be as low as -pi, so whole turns are added before fmod to land in [0, 2
            // pi), where it can be compared with the span. A half arc about +z from (1, 0, 0) to
            // (-1, 0, 0) keeps 90 degrees for y and drops 270.
            const double turned = std::fmod(angle + 2.0 * kFullTurn, kFullTurn);
            if (turned <= arcSpan)
                box |= m_centre + u * std::cos(turned) + v * std::sin(turned);
        }
    }
    return box;
}

MILCoEdge::MILCoEdge(MILCurve curve, CComPtr<IFace> face)
    : m_curve(std::move(curve)), m_face(std::move(face))
{
}

const MILCoEdge* MILCoEdge::GetNext() const
{
    const std::size_t next = (m_index + 1) % m_loop->m_coedges.size();
    return &m_loop->m_coedges[next];
}

MILLoop::MILLoop(bool external, std::vector<MILCoEdge> coedges)
    : m_external(external), m_coedges(std::move(coedges))
{
    for (std::size_t i = 0; i < m_coedges.size(); ++i)
    {
        // Set on the loop's own vector, after the move; the loop must then stay at this address
        // because its coedges point back to it.
        m_coedges[i].m_loop = this;
        m_coedges[i].m_index = i;
    }
}

bool MILLoop::IsDegenerate() const
{
    // An empty loop also counts as degenerate, since all_of holds for no elements.
    return std::ranges::all_of(m_coedges, [](const MILCoEdge& coedge)
                               { return Length(coedge.GetCurve()) < FR_RESABS; });
}

MILSheetFace::MILSheetFace(const FRUnitVector& normal, std::vector<std::unique_ptr<MILLoop>> loops)
    : m_normal(normal), m_loops(std::move(loops))
{
    for (const auto& loop : m_loops)
        loop->m_face = this;
}

FRBox MILSheetFace::get_box() const
{
    FRBox box;
    for (const auto& loop : m_loops)
        for (const MILCoEdge& coedge : loop->m_coedges)
            box |= coedge.GetCurve().box();
    return box;
}

// Even-odd over every loop, arcs flattened finely: a point inside an inner loop lies in a
// hole of the face.
bool MILSheetFace::encloses(const FRPosition& p) const
{
    FRUnitVector u, v;
    PlaneAxes(m_normal, u, v);
    const double px = dot(p - FRPosition(), u);
    const double py = dot(p - FRPosition(), v);
    bool inside = false;
    for (const auto& loop : m_loops)
    {
        std::vector<std::pair<double, double>> corners;
        for (const MILCoEdge& coedge : loop->m_coedges)
        {
            const MILCurve& curve = coedge.GetCurve();
            // A line has span 0 and gives one step; an arc of 5 degrees gives 2.5, rounded up to
            // 3. Each curve leaves out its end point because the next curve starts there.
            const int steps =
                std::max(1, static_cast<int>(std::ceil(curve.span() / kFlatteningStep)));
            for (int i = 0; i < steps; ++i)
            {
                const FRVector at = curve.pointAt(static_cast<double>(i) / steps) - FRPosition();
                corners.emplace_back(dot(at, u), dot(at, v));
            }
        }
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            // The half-open comparison counts a corner shared by two sides once and skips level
            // sides, so yi - yj is never zero in the division.
            if ((yi > py) != (yj > py) && px < xj + (py - yj) * (xi - xj) / (yi - yj))
                inside = !inside;
        }
    }
    return inside;
}

FRPosition MILSheetFace::GetClosestPointOn(const FRPosition& p) const
{
    if (m_loops.empty() || m_loops.front()->m_coedges.empty())
        return p;
    const FRPosition origin = m_loops.front()->m_coedges.front().GetStartPos();
    const FRPosition projected = p - m_normal * dot(p - origin, m_normal);
    if (encloses(projected))
        return projected;
    // Outside the face, or in a hole, the nearest boundary point over all loops wins, hole rims
    // included. The negative bestDistance marks that nothing has been measured yet.
    FRPosition best = origin;
    double bestDistance = -1.0;
    for (const auto& loop : m_loops)
    {
        for (const MILCoEdge& coedge : loop->m_coedges)
        {
            const FRPosition candidate = coedge.GetCurve().closestPoint(projected);
            const double distance = (candidate - projected).len();
            if (bestDistance < 0.0 || distance < bestDistance)
            {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}
