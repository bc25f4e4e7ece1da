/*
 * Measures a host face, mostly through polygons. Each loop is turned into a polygon by sampling
 * its edges in coedge order, and the planar measures read the plane, project those polygons into a
 * PlaneFrame and work in two dimensions. Containment, narrowest extent and interior points are for
 * planar faces only, and arcs are only as exact as segmentsPerTurn makes them.
 */
#include "MILFace.h"

#include "EdgeCurve.h"
#include "FaceSurface.h"
#include "MIL_MODELER.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

inline namespace FR_KERNEL_FAMILY
{
namespace
{
// Coordinates in a plane: along a direction square to its normal, and across it.
class PlaneFrame
{
public:
    explicit PlaneFrame(const FRUnitVector& normal) : m_normal(normal)
    {
        // The seed must not run along the normal, or nothing would be left of it after the
        // projection below. A normal of (0,0,1) takes the X axis and gives e1 = (1,0,0), e2 =
        // (0,1,0); a normal of (1,0,0) has x above 0.9 and takes the Y axis.
        const FRVector seed = std::abs(normal.x()) < 0.9 ? FRVector(1, 0, 0) : FRVector(0, 1, 0);
        m_e1 = FRUnitVector(seed - normal * dot(seed, normal));
        m_e2 = FRUnitVector(normal * m_e1);
    }

    std::pair<double, double> coordinates(const FRPosition& point) const
    {
        // Measured from the origin, with the height along the normal left out, so a point off the
        // plane gets the coordinates of its foot on it.
        const FRVector offset = point - FRPosition();
        return {dot(offset, m_e1), dot(offset, m_e2)};
    }

    // The point of those coordinates at that height along the normal.
    FRPosition point(double u, double v, double height) const
    {
        return FRPosition() + m_e1 * u + m_e2 * v + m_normal * height;
    }

private:
    FRUnitVector m_normal, m_e1, m_e2;
};

// The coedge's edge in the coedge's direction, appended to the polygon without repeating
// the point where the previous one ended.
void AppendCoedge(ICoedge* coedge, int segmentsPerTurn, std::vector<FRPosition>& polygon)
{
    CComPtr<IEdge> edge;
    EdgeCurve curve;
    VARIANT_BOOL reversed = VARIANT_FALSE;
    if (FAILED(coedge->GetEdge(&edge)) || !ReadEdgeCurve(edge, curve) ||
        FAILED(coedge->IsReversed(&reversed)))
        return;
    std::vector<FRPosition> points;
    curve.sample(segmentsPerTurn, points);
    // The samples run from the edge's start to its end, while the loop may pass it the other way;
    // unturned, the polygon would jump back and forth.
    if (reversed != VARIANT_FALSE)
        std::ranges::reverse(points);
    const double tolerance = MIL_MODELER::mil_modeler.length_tolerance();
    // Compares with the last point kept, so samples of one edge closer together than the tolerance
    // are merged too.
    for (const FRPosition& point : points)
        if (polygon.empty() || !POSEQ(polygon.back(), point, tolerance))
            polygon.push_back(point);
}

// Has no repeated closing point: a square loop gives 4 points, not 5, and users of the polygon
// must join the last point to the first themselves. Coedges the host cannot give are left out.
std::vector<FRPosition> LoopPolygon(ILoop* loop, int segmentsPerTurn)
{
    std::vector<FRPosition> polygon;
    LONG count = 0;
    if (FAILED(loop->GetCoedgeCount(&count)))
        return polygon;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<ICoedge> coedge;
        if (SUCCEEDED(loop->GetCoedge(i, &coedge)) && coedge)
            AppendCoedge(coedge, segmentsPerTurn, polygon);
    }
    // A closed chain ends where it starts.
    if (polygon.size() > 1 &&
        POSEQ(polygon.front(), polygon.back(), MIL_MODELER::mil_modeler.length_tolerance()))
        polygon.pop_back();
    return polygon;
}
} // namespace

MILFace::MILFace(IFace* face) : m_face(face) {}

MILFace::MILFace(const MOD_FACE& face) : m_face(face) {}

bool MILFace::is_planar() const
{
    return m_face.analytic_type() == MIL_SURF_PLANE;
}

double MILFace::GetArea() const
{
    double area = 0.0;
    if (m_face.isNULL() || FAILED(m_face.data()->GetArea(&area)))
        return 0.0;
    return area;
}

int MILFace::GetNumNDGIntLoops() const
{
    LONG count = 0;
    if (m_face.isNULL() || FAILED(m_face.data()->GetLoopCount(&count)))
        return 0;
    int inner = 0;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<ILoop> loop;
        // Starts as the kind that is not counted.
        LONG kind = voLoopOuter;
        if (SUCCEEDED(m_face.data()->GetLoop(i, &loop)) && loop &&
            SUCCEEDED(loop->GetLoopKind(&kind)) && kind == voLoopInner)
            ++inner;
    }
    return inner;
}

void MILFace::GetLoopPolygons(int segmentsPerTurn,
                              std::vector<std::vector<FRPosition>>& loops) const
{
    LONG count = 0;
    if (m_face.isNULL() || FAILED(m_face.data()->GetLoopCount(&count)))
        return;
    // Inner loops are held back so that the outer ones come first in the result, whatever order
    // the host lists them in.
    std::vector<std::vector<FRPosition>> inner;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<ILoop> loop;
        LONG kind = voLoopOuter;
        if (FAILED(m_face.data()->GetLoop(i, &loop)) || !loop || FAILED(loop->GetLoopKind(&kind)))
            continue;
        (kind == voLoopOuter ? loops : inner).push_back(LoopPolygon(loop, segmentsPerTurn));
    }
    loops.insert(loops.end(), inner.begin(), inner.end());
}
// The distance from the plane is not tested: a point straight above the face counts like its foot
// on the plane. Faces that are not planar give false.
bool MILFace::ContainsPoint(const FRPosition& point, int segmentsPerTurn) const
{
    FaceSurface surface;
    if (!ReadFaceSurface(m_face.data(), surface) || surface.type != MIL_SURF_PLANE)
        return false;
    std::vector<std::vector<FRPosition>> loops;
    GetLoopPolygons(segmentsPerTurn, loops);
    return PlanarLoopsContain(loops, surface.direction, point);
}

// Turns a direction through the plane and takes the smallest span of the polygons along it. A 2 by
// 5 rectangle set along the frame's axes spans 2 at 0 degrees and about 4.95 at 45, so the answer
// is 2. Narrow directions between whole degrees are missed, which makes the result slightly too
// large, never too small, for the sampled polygons.
double MILFace::GetNarrowestExtent(int segmentsPerTurn) const
{
    FaceSurface surface;
    if (!ReadFaceSurface(m_face.data(), surface) || surface.type != MIL_SURF_PLANE)
        return 0.0;
    std::vector<std::vector<FRPosition>> loops;
    GetLoopPolygons(segmentsPerTurn, loops);
    if (loops.empty())
        return 0.0;
    const PlaneFrame frame(surface.direction);
    double narrowest = std::numeric_limits<double>::max();
    // Half a turn of directions, a degree apart.
    for (int degree = 0; degree < 180; ++degree)
    {
        const double angle = degree * std::numbers::pi / 180;
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (const auto& loop : loops)
        {
            for (const FRPosition& point : loop)
            {
                const auto [u, v] = frame.coordinates(point);
                const double along = u * std::cos(angle) + v * std::sin(angle);
                low = std::min(low, along);
                high = std::max(high, along);
            }
        }
        narrowest = std::min(narrowest, high - low);
    }
    return narrowest;
}

void MILFace::GetInteriorPoints(int pointsPerSide, int segmentsPerTurn,
                                std::vector<FRPosition>& points) const
{
    FaceSurface surface;
    if (!ReadFaceSurface(m_face.data(), surface) || surface.type != MIL_SURF_PLANE ||
        pointsPerSide < 1)
        return;
    std::vector<std::vector<FRPosition>> loops;
    GetLoopPolygons(segmentsPerTurn, loops);
    const PlaneFrame frame(surface.direction);
    double low[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double high[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const auto& loop : loops)
    {
        for (const FRPosition& point : loop)
        {
            const auto [u, v] = frame.coordinates(point);
            low[0] = std::min(low[0], u);
            low[1] = std::min(low[1], v);
            high[0] = std::max(high[0], u);
            high[1] = std::max(high[1], v);
        }
    }
    if (loops.empty())
        return;
    // The frame's coordinates lose the height, so the plane's own distance from the origin is
    // needed to put the grid points back on it.
    const double height = dot(surface.point - FRPosition(), surface.direction);
    for (int i = 0; i < pointsPerSide; ++i)
    {
        for (int j = 0; j < pointsPerSide; ++j)
        {
            // The half step takes the middle of each grid cell, which keeps points off the border
            // of the box: from 0 to 10 with 2 per side gives 2.5 and 7.5.
            const double u = low[0] + (high[0] - low[0]) * (i + 0.5) / pointsPerSide;
            const double v = low[1] + (high[1] - low[1]) * (j + 0.5) / pointsPerSide;
            const FRPosition point = frame.point(u, v, height);
            // The box also covers holes and notches, so fewer than pointsPerSide squared points
            // may come out.
            if (PlanarLoopsContain(loops, surface.direction, point))
                points.push_back(point);
        }
    }
}

// Counts how often a ray from the point along the first axis crosses the polygons; an odd count is
// inside. A point in a hole crosses both the hole and the outer loop, so neither the order nor the
// turning sense of the loops matters.
bool PlanarLoopsContain(const std::vector<std::vector<FRPosition>>& loops,
                        const FRUnitVector& normal, const FRPosition& point)
{
    const PlaneFrame frame(normal);
    const auto [px, py] = frame.coordinates(point);
    bool inside = false;
    for (const auto& loop : loops)
    {
        // j trails i and starts at the last point, which brings in the closing side. For an empty
        // loop the size wraps round, but the loop ends before j is used.
        for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        {
            const auto [xi, yi] = frame.coordinates(loop[i]);
            const auto [xj, yj] = frame.coordinates(loop[j]);
            // Strict on one end only, so a corner level with the point is not counted twice, and
            // level sides drop out before the division by yj - yi. In a square from 0 to 4 the
            // point (1,1) crosses the side at 4 but not the one at 0: one flip, inside.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside = !inside;
        }
    }
    return inside;
}
} // namespace FR_KERNEL_FAMILY
