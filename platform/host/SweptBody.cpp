/*
 * Builds a solid body by moving a flat profile along a straight path, widened or narrowed on the
 * way by a draft angle. SweepProfile reads each loop into segments, turns it so that the region
 * lies on its left, and offsets it to get the loop at the far end. Only when every loop has passed
 * are the faces, edges and coedges assembled, so a refused profile leaves no partial body. The
 * offsets, side surfaces and coedge directions all depend on that common walking direction.
 */
#include "SweptBody.h"

#include "CurveGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vortell
{
namespace
{
constexpr double kTurn = 2 * std::numbers::pi;
// Sines of angles below this make two directions parallel: profiles read from records
// meet tangentially only to about this accuracy.
constexpr double kParallel = 1e-6;
// The steepest draft accepted, short of a right angle.
constexpr double kSteepestDraft = std::numbers::pi / 2 - 1e-6;

// A profile curve in the loop's walking direction, with the region on its left when
// looking down the profile's normal.
struct Segment
{
    bool arc = false;
    Vec3 a;
    Vec3 b;
    Vec3 centre;
    double radius = 0.0;
    // The arc turns counter-clockwise about the profile's normal.
    bool ccw = true;

    // An arc whose ends coincide is a full circle, not an arc of no length.
    bool closed() const { return arc && (b - a).length() <= kLengthTolerance; }
};

using SegmentLoop = std::vector<Segment>;

bool IsFinite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The angle an arc turns about the profile's normal n, in (0, 2 pi].
double Span(const Segment& s, const Vec3& n)
{
    if (s.closed())
        return kTurn;
    const Vec3 axis = s.ccw ? n : -n;
    const Vec3 u = s.a - s.centre;
    const Vec3 v = s.b - s.centre;
    // atan2 gives at most half a turn either way, so a result that is not positive gets a full
    // turn added. Counter-clockwise from (1, 0) to (0, -1) about the origin gives -pi/2, which
    // becomes 3 pi/2.
    const double angle = std::atan2(u.cross(v).dot(axis), u.dot(v));
    return angle > 0.0 ? angle : angle + kTurn;
}

// What the segment adds to its loop's area about n (Green's theorem from the point o).
double SignedArea(const Segment& s, const Vec3& n, const Vec3& o)
{
    const double chord = 0.5 * (s.a - o).cross(s.b - o).dot(n);
    if (!s.arc)
        return chord;
    // The bulge is the area between the arc and its chord. For a full circle the chord adds about
    // nothing and t - sin t is 2 pi, which leaves pi r^2.
    const double t = Span(s, n);
    const double bulge = 0.5 * s.radius * s.radius * (t - std::sin(t));
    return chord + (s.ccw ? bulge : -bulge);
}

double LoopArea(const SegmentLoop& loop, const Vec3& n, const Vec3& o)
{
    // The sum is positive for a loop that runs counter-clockwise about n, negative for a clockwise
    // one.
    double area = 0.0;
    for (const Segment& s : loop)
        area += SignedArea(s, n, o);
    return area;
}

void Reverse(SegmentLoop& loop)
{
    // Order, ends and turning sense must change together, so that each segment still ends where
    // the next one starts.
    std::ranges::reverse(loop);
    for (Segment& s : loop)
    {
        std::swap(s.a, s.b);
        s.ccw = !s.ccw;
    }
}

Vec3 Tangent(const Segment& s, const Vec3& p, const Vec3& n)
{
    if (!s.arc)
        return (s.b - s.a).normalised();
    const Vec3 radial = (p - s.centre).normalised();
    return s.ccw ? n.cross(radial) : radial.cross(n);
}

// Away from the region, in the profile's plane.
Vec3 Outward(const Segment& s, const Vec3& p, const Vec3& n)
{
    // On the lower side of a counter-clockwise square the tangent (1, 0, 0) crossed with n = (0,
    // 0, 1) gives (0, -1, 0), away from the region.
    return Tangent(s, p, n).cross(n);
}

// Reads one loop; false when it is not a closed chain of sound curves in the plane through
// o square to n.
bool ReadLoop(const std::vector<ProfileCurve>& curves, const Vec3& n, const Vec3& o,
              SegmentLoop& loop)
{
    const auto inPlane = [&](const Vec3& p)
    { return IsFinite(p) && std::abs((p - o).dot(n)) <= kLengthTolerance; };
    for (const ProfileCurve& curve : curves)
    {
        if (!inPlane(curve.start) || !inPlane(curve.end))
            return false;
        Segment s{curve.kind == voCurveCircle, curve.start, curve.end, curve.centre};
        if (curve.kind == voCurveLine)
        {
            if ((curve.end - curve.start).length() <= kLengthTolerance)
                return false;
        }
        else if (curve.kind == voCurveCircle)
        {
            const double normalLength = curve.normal.length();
            // Written as a negation, the length test also refuses a NaN normal. The cross product
            // is compared with the normal's own length, so the normal need not be a unit vector.
            if (!inPlane(curve.centre) || !(normalLength > 0.0) ||
                curve.normal.cross(n).length() > kParallel * normalLength)
                return false;
            s.radius = (curve.start - curve.centre).length();
            // A circle whose normal points against n is walked clockwise as seen along the
            // profile's normal.
            s.ccw = curve.normal.dot(n) > 0.0;
            // The radius comes from the start point alone, so the end must be at the same distance
            // from the centre.
            if (s.radius <= kLengthTolerance ||
                std::abs((curve.end - curve.centre).length() - s.radius) > kLengthTolerance)
                return false;
        }
        else
        {
            return false;
        }
        loop.push_back(s);
    }
    // A single segment closes only as a full circle. In a longer loop no segment may be one, and
    // the last must lead back to the first.
    if (loop.empty() || (loop.size() == 1 && !loop.front().closed()))
        return false;
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
        const Segment& next = loop[(i + 1) % loop.size()];
        if (loop.size() > 1 && loop[i].closed())
            return false;
        if ((loop[i].b - next.a).length() > kLengthTolerance)
            return false;
    }
    return true;
}

// Where the offset copies of the two segments meet, near their common point.
std::optional<Vec3> OffsetCorner(const Segment& before, const Segment& after, const Vec3& n,
                                 double d)
{
    const Vec3 p = after.a;
    if (d == 0.0)
        return p;
    const Vec3 t1 = Tangent(before, p, n);
    const Vec3 t2 = Tangent(after, p, n);
    const double turn = t1.cross(t2).dot(n);
    // At a smooth joint both offset curves leave the corner in the same direction, so the point
    // just moves by d. Opposite tangents form a cusp, which has no such point.
    if (std::abs(turn) <= kParallel)
    {
        if (t1.dot(t2) < 0.0)
            return std::nullopt;
        return p + Outward(after, p, n) * d;
    }
    // Sharp corners are solved only between two lines; one that involves an arc refuses the
    // offset, and with it the whole profile.
    if (before.arc || after.arc)
        return std::nullopt;
    // p + o1 + t1 x lies on both offset lines.
    const Vec3 o1 = Outward(before, p, n) * d;
    const Vec3 o2 = Outward(after, p, n) * d;
    // At a square's corner with tangents (1, 0, 0) and (0, 1, 0) and d = 1, o1 is (0, -1, 0), o2
    // is (1, 0, 0) and x is 1, so the corner moves by (1, -1, 0).
    const double x = -(o1 - o2).cross(t2).dot(n) / turn;
    return p + o1 + t1 * x;
}

// The loop moved outward by d; nothing when a line turns round or an arc closes up.
std::optional<SegmentLoop> OffsetLoop(const SegmentLoop& loop, const Vec3& n, double d)
{
    SegmentLoop moved = loop;
    if (d == 0.0)
        return moved;
    const std::size_t count = loop.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Segment& s = loop[i];
        Segment& m = moved[i];
        // An arc that curves round the region grows when moved outward; one that curves into it,
        // such as a round hole, shrinks.
        if (s.arc)
            m.radius = s.radius + (s.ccw ? d : -d);
        if (s.closed())
        {
            m.a = m.b = s.a + Outward(s, s.a, n) * d;
            continue;
        }
        // Adding `count` before subtracting 1 keeps the unsigned index from wrapping below zero,
        // so segment 0 takes the last one as its predecessor.
        const std::optional<Vec3> start = OffsetCorner(loop[(i + count - 1) % count], s, n, d);
        const std::optional<Vec3> end = OffsetCorner(s, loop[(i + 1) % count], n, d);
        if (!start || !end)
            return std::nullopt;
        m.a = *start;
        m.b = *end;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const Segment& s = loop[i];
        const Segment& m = moved[i];
        // A side of length 2 in a square moved inward by 1.5 would end up 1 long but pointing the
        // other way, which the dot product detects.
        if (m.arc ? m.radius <= kLengthTolerance
                  : (m.b - m.a).length() <= kLengthTolerance || (m.b - m.a).dot(s.b - s.a) <= 0.0)
            return std::nullopt;
    }
    return moved;
}

Curve CurveOf(const Segment& s, const Vec3& n, const Vec3& shift)
{
    if (!s.arc)
        return LineCurve(s.a + shift, s.b + shift);
    Curve curve;
    curve.kind = voCurveCircle;
    curve.centre = s.centre + shift;
    // Flipping the normal of a clockwise arc makes the curve run from a to b counter-clockwise
    // about its own normal.
    curve.normal = s.ccw ? n : -n;
    curve.radius = s.radius;
    curve.setArcEnds(s.a + shift, s.b + shift);
    return curve;
}

// The surface a segment sweeps from its place at the base to its moved copy at the cap.
Surface SideSurface(const Segment& base, const Segment& cap, const Vec3& n, const Vec3& path)
{
    Surface surface;
    if (!base.arc)
    {
        // The base line and the line to the moved corner span the plane. The cross product's sign
        // depends on the data, so it is then turned to point away from the region.
        Vec3 normal = (base.b - base.a).cross(cap.a + path - base.a).normalised();
        if (normal.dot(Outward(base, base.a, n)) < 0.0)
            normal = -normal;
        surface.kind = voSurfacePlane;
        surface.point = base.a;
        surface.axis = normal;
        return surface;
    }
    const double height = path.length();
    surface.axis = n;
    surface.point = base.centre;
    surface.radius = base.radius;
    if (std::abs(cap.radius - base.radius) <= kLengthTolerance)
    {
        surface.kind = voSurfaceCylinder;
        return surface;
    }
    // A cone widens along its axis.
    surface.kind = voSurfaceCone;
    // When the cap is the smaller end, the cone is described from there with its axis turned back
    // towards the base, so that the radius still grows along the axis.
    if (cap.radius < base.radius)
    {
        surface.axis = -n;
        surface.point = base.centre + path;
        surface.radius = cap.radius;
    }
    // Radii 3 and 1 over a height of 2 give atan(2 / 2), or 45 degrees.
    surface.halfAngle = std::atan(std::abs(cap.radius - base.radius) / height);
    return surface;
}

double SideArea(const Segment& base, const Segment& cap, const Vec3& n, double height)
{
    if (!base.arc)
    {
        // Both ends of the side are parallel, so it is a trapezium whose height is the slant from
        // base to cap.
        const double lean = (cap.a - base.a).dot(Outward(base, base.a, n));
        return 0.5 * ((base.b - base.a).length() + (cap.b - cap.a).length()) *
               std::hypot(height, lean);
    }
    // The same rule with the mean arc length: a full circle from radius 4 to 1 over a height of 4
    // has the slant 5 and the area 2 pi * 2.5 * 5 = 25 pi.
    return Span(base, n) * 0.5 * (base.radius + cap.radius) *
           std::hypot(height, cap.radius - base.radius);
}

class BodyBuilder
{
public:
    int AddEdge(const Curve& curve)
    {
        m_body.edges.push_back({curve, {}});
        return static_cast<int>(m_body.edges.size()) - 1;
    }

    int AddFace(const Surface& surface, double area)
    {
        m_body.faces.push_back({surface, area, {}, {}});
        return static_cast<int>(m_body.faces.size()) - 1;
    }

    // Each use is an edge and whether the loop runs it backwards.
    void AddLoop(int face, LONG kind, const std::vector<std::pair<int, bool>>& uses)
    {
        const int loop = static_cast<int>(m_body.loops.size());
        // The loop stores the index of its first coedge, so this must run before its coedges are
        // added, and they stay in one unbroken run.
        m_body.loops.push_back(
            {face, kind == voLoopInner, static_cast<int>(m_body.coedges.size())});
        Face& f = m_body.faces[static_cast<std::size_t>(face)];
        f.loops.push_back(loop);
        for (const auto& [edgeIndex, reversed] : uses)
        {
            const int coedge = static_cast<int>(m_body.coedges.size());
            m_body.coedges.push_back({edgeIndex, loop, reversed});
            Edge& edge = m_body.edges[static_cast<std::size_t>(edgeIndex)];
            edge.coedges.push_back(coedge);
            // A face lists an edge once, even if its loops use it twice.
            if (std::ranges::find(f.edges, edgeIndex) == f.edges.end())
                f.edges.push_back(edgeIndex);
        }
    }

    // Faces take the ids from 1, edges the ones after them.
    Body Finish()
    {
        m_body.firstFaceId = 1;
        // With 6 faces the face ids are 1 to 6 and the edge ids start at 7, so this needs the
        // final count of faces.
        m_body.firstEdgeId = 1 + static_cast<LONG>(m_body.faces.size());
        m_body.id = 1;
        return std::move(m_body);
    }

private:
    Body m_body;
};
} // namespace

std::optional<Body> SweepProfile(const std::vector<std::vector<ProfileCurve>>& loops,
                                 const Vec3& path, double draftAngle)
{
    const double height = path.length();
    // The negated comparisons also turn away NaN, for the height as for the draft angle.
    if (loops.empty() || loops.front().empty() || !IsFinite(path) || !(height > kLengthTolerance) ||
        !(std::abs(draftAngle) <= kSteepestDraft))
        return std::nullopt;
    const Vec3 n = path * (1.0 / height);
    const Vec3 o = loops.front().front().start;
    // A positive draft moves each loop away from the region, so the outline widens and the holes
    // narrow towards the cap.
    const double d = height * std::tan(draftAngle);

    // Outer loop counter-clockwise about n, holes clockwise: the region on the left.
    std::vector<SegmentLoop> base(loops.size());
    std::vector<SegmentLoop> cap;
    double baseArea = 0.0;
    double capArea = 0.0;
    for (std::size_t i = 0; i < loops.size(); ++i)
    {
        if (!ReadLoop(loops[i], n, o, base[i]))
            return std::nullopt;
        const double area = LoopArea(base[i], n, o);
        if (std::abs(area) <= kLengthTolerance * kLengthTolerance)
            return std::nullopt;
        // The first loop must have a positive area and the others a negative one. This has to
        // happen before the offset, which relies on the region being on the left.
        if ((area > 0.0) != (i == 0))
            Reverse(base[i]);
        std::optional<SegmentLoop> moved = OffsetLoop(base[i], n, d);
        if (!moved)
            return std::nullopt;
        // Measured after the turn, the holes' areas are negative and subtract themselves from the
        // outline's.
        baseArea += LoopArea(base[i], n, o);
        capArea += LoopArea(*moved, n, o);
        cap.push_back(std::move(*moved));
    }
    if (!(baseArea > 0.0) || !(capArea > 0.0))
        return std::nullopt;

    BodyBuilder builder;
    Surface bottom;
    bottom.point = o;
    bottom.axis = -n;
    Surface top;
    top.point = o + path;
    top.axis = n;
    const int bottomFace = builder.AddFace(bottom, baseArea);
    const int topFace = builder.AddFace(top, capArea);
    for (std::size_t i = 0; i < base.size(); ++i)
    {
        const SegmentLoop& low = base[i];
        const SegmentLoop& high = cap[i];
        const std::size_t count = low.size();
        std::vector<int> lowEdges, highEdges, sideEdges;
        for (std::size_t k = 0; k < count; ++k)
        {
            lowEdges.push_back(builder.AddEdge(CurveOf(low[k], n, {})));
            highEdges.push_back(builder.AddEdge(CurveOf(high[k], n, path)));
        }
        // A loop of one full circle has no corners to track.
        if (count > 1)
            for (std::size_t k = 0; k < count; ++k)
                sideEdges.push_back(builder.AddEdge(LineCurve(low[k].a, high[k].a + path)));

        const LONG kind = i == 0 ? voLoopOuter : voLoopInner;
        std::vector<std::pair<int, bool>> bottomUses, topUses;
        // The bottom face looks against n, so its loop runs the other way: the last edge comes
        // first, and each edge is used backwards.
        for (std::size_t k = count; k-- > 0;)
            bottomUses.push_back({lowEdges[k], true});
        for (std::size_t k = 0; k < count; ++k)
            topUses.push_back({highEdges[k], false});
        builder.AddLoop(bottomFace, kind, bottomUses);
        builder.AddLoop(topFace, kind, topUses);

        for (std::size_t k = 0; k < count; ++k)
        {
            const int side = builder.AddFace(SideSurface(low[k], high[k], n, path),
                                             SideArea(low[k], high[k], n, height));
            // A full circle sweeps a side without a seam, bounded by two loops of one edge each.
            if (count == 1)
            {
                builder.AddLoop(side, voLoopOuter, {{lowEdges[k], false}});
                builder.AddLoop(side, voLoopOuter, {{highEdges[k], true}});
                continue;
            }
            // The walk goes along the base edge, up at the next corner, back along the cap edge
            // and down at this corner. Each edge is thereby used by two faces in opposite
            // directions: a profile of 4 lines gives 6 faces, 12 edges and 24 coedges.
            builder.AddLoop(side, voLoopOuter,
                            {{lowEdges[k], false},
                             {sideEdges[(k + 1) % count], false},
                             {highEdges[k], true},
                             {sideEdges[k], true}});
        }
    }
    return builder.Finish();
}
} // namespace vortell
