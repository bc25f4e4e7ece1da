/*
 * Reads a host face: its box, surface kind, extents, corners, a point inside it and whether it
 * touches another face. Finding an inner point chains several steps: planar_normal limits it to
 * planes, FlattenedLoops turns the boundary into polygons, all_vertices supplies a first guess and
 * Encloses picks the first candidate within the face. Loops, coedges and edges that cannot be read
 * are skipped rather than ending the work. IsAdjacent compares edges first and corners second.
 */
#include "MOD_FACE.h"

#include "EdgeGeometry.h"
#include "HostReference.h"
#include "SurfaceGeometry.h"

#include <atlbase.h>

#include <algorithm>
#include <cmath>
#include <numbers>

MOD_FACE::MOD_FACE() = default;

MOD_FACE::MOD_FACE(IFace* face)
{
    HoldReference(m_face, face);
}

MOD_FACE::MOD_FACE(const MOD_FACE& other) : MOD_FACE(other.m_face) {}

MOD_FACE& MOD_FACE::operator=(const MOD_FACE& other)
{
    HoldReference(m_face, other.m_face);
    return *this;
}

MOD_FACE::~MOD_FACE()
{
    DropReference(m_face);
}

FRBox MOD_FACE::get_box() const
{
    std::vector<FRPosition> points;
    AppendFaceBoundaryPoints(m_face, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, points);
    FRBox box;
    for (const FRPosition& p : points)
        box |= p;
    return box;
}

MOD_SURFACE MOD_FACE::geometry() const
{
    return MOD_SURFACE(ReadSurfaceType(m_face));
}

int MOD_FACE::num_external_loops() const
{
    LONG count = 0;
    if (m_face == nullptr || FAILED(m_face->GetLoopCount(&count)))
        return 0;
    int outer = 0;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<ILoop> loop;
        LONG kind = voLoopInner;
        if (SUCCEEDED(m_face->GetLoop(i, &loop)) && SUCCEEDED(loop->GetLoopKind(&kind)) &&
            kind == voLoopOuter)
            ++outer;
    }
    return outer;
}

bool MOD_FACE::getConeParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                         double& radialExtent) const
{
    return MeasureSurfaceExtents(m_face, MIL_SURF_CONE, low, high, axialLength, radialExtent);
}

bool MOD_FACE::getSphereParamsAxialExtents(const FRUnitVector& direction, FRPosition& low,
                                           FRPosition& high, double& axialLength,
                                           double& radialExtent) const
{
    SurfaceGeometry surface;
    // A sphere has no axis of its own, so the caller gives the direction. The surface has to be
    // read first, since its axisPoint feeds the measuring.
    return ReadSurfaceGeometry(m_face, surface) && surface.type == MIL_SURF_SPHERE &&
           MeasureAxialExtents(m_face, surface.axisPoint, direction, low, high, axialLength,
                               radialExtent);
}

bool MOD_FACE::getTorusParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                          double& radialExtent) const
{
    return MeasureSurfaceExtents(m_face, MIL_SURF_TORUS, low, high, axialLength, radialExtent);
}

bool MOD_FACE::planar_normal(FRUnitVector& normal) const
{
    // Cleared first, so a caller who ignores a false result finds no stale normal.
    normal = FRUnitVector();
    double point[3] = {0.0, 0.0, 0.0};
    double direction[3] = {0.0, 0.0, 0.0};
    if (ReadSurfaceType(m_face) != MIL_SURF_PLANE || FAILED(m_face->GetPlane(point, direction)))
        return false;
    normal = FRUnitVector(direction[0], direction[1], direction[2]);
    return true;
}

namespace
{
// Each loop's boundary as points in loop order, arcs in eighths of a turn at most.
std::vector<std::vector<FRPosition>> FlattenedLoops(IFace* face)
{
    std::vector<std::vector<FRPosition>> loops;
    LONG loopCount = 0;
    if (face == nullptr || FAILED(face->GetLoopCount(&loopCount)))
        return loops;
    for (LONG l = 0; l < loopCount; ++l)
    {
        CComPtr<ILoop> loop;
        LONG coedgeCount = 0;
        if (FAILED(face->GetLoop(l, &loop)) || !loop || FAILED(loop->GetCoedgeCount(&coedgeCount)))
            continue;
        std::vector<FRPosition> points;
        for (LONG c = 0; c < coedgeCount; ++c)
        {
            CComPtr<ICoedge> coedge;
            CComPtr<IEdge> edge;
            VARIANT_BOOL reversed = VARIANT_FALSE;
            EdgeGeometry geometry;
            // A coedge that cannot be read adds no points, so its neighbours end up joined by a
            // straight side.
            if (FAILED(loop->GetCoedge(c, &coedge)) || !coedge || FAILED(coedge->GetEdge(&edge)) ||
                FAILED(coedge->IsReversed(&reversed)) || !ReadEdgeGeometry(edge, geometry))
                continue;
            // A quarter arc needs 2 steps, while anything but a circle counts as one chord.
            const int steps =
                geometry.type == MIL_CURVE_CIRCLE
                    ? std::max(1, static_cast<int>(std::ceil((geometry.t1 - geometry.t0) /
                                                             (std::numbers::pi / 4.0))))
                    : 1;
            for (int i = 0; i < steps; ++i)
            {
                // share never reaches 1, because the far end is where the next coedge starts. A
                // quarter arc from t = 0 gives points at 0 and 45 degrees, or at 90 and 45 when
                // reversed, which keeps them in loop order.
                const double share = static_cast<double>(i) / steps;
                const double t = reversed == VARIANT_TRUE
                                     ? geometry.t1 - share * (geometry.t1 - geometry.t0)
                                     : geometry.t0 + share * (geometry.t1 - geometry.t0);
                points.push_back(geometry.pointAt(t));
            }
        }
        loops.push_back(std::move(points));
    }
    return loops;
}

// Even-odd over every loop, in the plane's own coordinates.
bool Encloses(const std::vector<std::vector<FRPosition>>& loops, const FRUnitVector& normal,
              const FRPosition& p)
{
    const FRVector other = std::abs(normal.x()) < 0.9 ? FRVector(1, 0, 0) : FRVector(0, 1, 0);
    const FRUnitVector u(other * normal);
    const FRUnitVector v(normal * u);
    const double px = dot(p - FRPosition(), u);
    const double py = dot(p - FRPosition(), v);
    bool inside = false;
    for (const std::vector<FRPosition>& loop : loops)
    {
        // The last point pairs with the first to close the loop. For an empty loop the size minus
        // one wraps round, but the body does not run.
        for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        {
            const double xi = dot(loop[i] - FRPosition(), u), yi = dot(loop[i] - FRPosition(), v);
            const double xj = dot(loop[j] - FRPosition(), u), yj = dot(loop[j] - FRPosition(), v);
            // Counts the sides crossed in the +u direction. With an outer square from 0 to 10 and
            // a hole from 4 to 6, (2, 5) crosses at 4, 6 and 10 and is inside, while (5, 5)
            // crosses at 6 and 10 and is not.
            if ((yi > py) != (yj > py) && px < xj + (py - yj) * (xi - xj) / (yi - yj))
                inside = !inside;
        }
    }
    return inside;
}
} // namespace

void MOD_FACE::all_vertices(std::vector<FRPosition>& vertices) const
{
    LONG edgeCount = 0;
    if (m_face == nullptr || FAILED(m_face->GetEdgeCount(&edgeCount)))
        return;
    for (LONG e = 0; e < edgeCount; ++e)
    {
        CComPtr<IEdge> edge;
        double start[3], end[3];
        if (FAILED(m_face->GetEdge(e, &edge)) || !edge || FAILED(edge->GetEndPoints(start, end)))
            continue;
        // A corner shared by two edges is added once, and points already in the caller's list
        // count as seen.
        for (const FRPosition point : {FRPosition(start), FRPosition(end)})
            if (std::ranges::find(vertices, point) == vertices.end())
                vertices.push_back(point);
    }
}

bool MOD_FACE::get_point_on_face(FRPosition& point) const
{
    FRUnitVector normal;
    if (!planar_normal(normal))
        return false;
    const std::vector<std::vector<FRPosition>> loops = FlattenedLoops(m_face);
    std::vector<FRPosition> candidates;
    std::vector<FRPosition> corners;
    all_vertices(corners);
    if (!corners.empty())
    {
        FRVector sum;
        for (const FRPosition& corner : corners)
            sum = sum + (corner - FRPosition());
        // The mean of the corners suits convex faces but can miss a bent one: an L with corners
        // (0, 0), (10, 0), (10, 1), (1, 1), (1, 10) and (0, 10) has its mean at (3.67, 3.67),
        // outside the face.
        candidates.push_back(FRPosition() + sum * (1.0 / static_cast<double>(corners.size())));
    }
    for (const std::vector<FRPosition>& loop : loops)
        for (std::size_t i = 0; loop.size() >= 3 && i < loop.size(); ++i)
        {
            const FRVector a = loop[i % loop.size()] - FRPosition();
            const FRVector b = loop[(i + 1) % loop.size()] - FRPosition();
            const FRVector c = loop[(i + 2) % loop.size()] - FRPosition();
            // Centres of three neighbouring points come next; in that L the first three corners
            // give (6.67, 0.33), which is inside. Loops of fewer than three points span no area
            // and add nothing.
            candidates.push_back(FRPosition() + (a + b + c) * (1.0 / 3.0));
        }
    for (const FRPosition& candidate : candidates)
    {
        if (Encloses(loops, normal, candidate))
        {
            point = candidate;
            return true;
        }
    }
    // With no candidate enclosed, point keeps the caller's value.
    return false;
}

bool MOD_FACE::IsAdjacent(const MOD_FACE& other, int& flag) const
{
    if (m_face == nullptr || other.m_face == nullptr)
        return false;
    LONG edgeCount = 0;
    if (FAILED(m_face->GetEdgeCount(&edgeCount)))
        return false;
    for (LONG e = 0; e < edgeCount; ++e)
    {
        CComPtr<IEdge> edge;
        LONG faceCount = 0;
        if (FAILED(m_face->GetEdge(e, &edge)) || !edge || FAILED(edge->GetFaceCount(&faceCount)))
            continue;
        for (LONG f = 0; f < faceCount; ++f)
        {
            CComPtr<IFace> face;
            // IsEqualObject compares COM identity, since two interface pointers to one object may
            // differ. The last test stops an edge that borders the same face twice from counting
            // as contact.
            if (SUCCEEDED(edge->GetFace(f, &face)) && face && face.IsEqualObject(other.m_face) &&
                !face.IsEqualObject(m_face))
            {
                // flag tells how the faces touch: 0 for a shared edge, 1 for a shared corner only.
                // It is left alone when the result is false.
                flag = 0;
                return true;
            }
        }
    }
    std::vector<FRPosition> mine, theirs;
    all_vertices(mine);
    other.all_vertices(theirs);
    for (const FRPosition& corner : mine)
    {
        if (std::ranges::find(theirs, corner) != theirs.end())
        {
            flag = 1;
            return true;
        }
    }
    return false;
}
