/*
 * Decides whether a point of a surface lies on a trimmed face, and where a line first reaches the
 * face, by following paths along the surface and counting how often they cross the face's edges.
 * Paths on planes, cylinders and cones run off the face; spheres and tori close on themselves, so
 * there a path ends at a point known to be inside. A touch or a hit on an end point spoils a
 * count, and another path is tried. Boxes and edge trees sit in a FaceTrimShare for the whole
 * body, and const methods fill in the trees on first use.
 */
#include "FaceTrim.h"

#include "CurveGeometry.h"
#include "SurfaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vortell
{
namespace
{
constexpr double kPi = std::numbers::pi;
// Directions tried in turn, so that no two paths are alike.
constexpr double kGoldenAngle = 2.399963229728653;
constexpr int kPathTries = 12;

// The part of v square to the axis, which must be a unit vector.
Vec3 Across(const Vec3& v, const Vec3& axis)
{
    return v - axis * v.dot(axis);
}

// The lowest and highest height of the box's corners along the axis, from the point.
void HeightRange(const Box3& box, const Vec3& origin, const Vec3& axis, double& low, double& high)
{
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (int corner = 0; corner < 8; ++corner)
    {
        // The bits of the number choose the corner: 5, binary 101, takes high x, low y and high z.
        const Vec3 p{(corner & 1) ? box.high.x : box.low.x, (corner & 2) ? box.high.y : box.low.y,
                     (corner & 4) ? box.high.z : box.low.z};
        const double height = (p - origin).dot(axis);
        low = std::min(low, height);
        high = std::max(high, height);
    }
}

// An arc about an axis through `centre`, from `start` by `angle` radians (either sign).
Curve ArcAbout(const Vec3& centre, const Vec3& axis, const Vec3& start, double angle)
{
    const Vec3 radial = start - centre;
    const double radius = radial.length();
    // A span cannot be negative, so a backward turn becomes a forward one about the reversed axis.
    // The centre must be the foot of the start on the axis, to keep the x axis square to it, and
    // the start must not lie on the axis, where the radius is 0.
    return ArcCurve(centre, angle >= 0.0 ? axis : -axis, radial * (1.0 / radius), radius,
                    std::abs(angle));
}

// The angle from one direction to another about an axis, in (-pi, pi].
double AngleBetween(const Vec3& from, const Vec3& to, const Vec3& axis)
{
    // Both arguments carry the same factor of the two lengths, so the directions need not be unit
    // vectors.
    return std::atan2(from.cross(to).dot(axis), from.dot(to));
}

// The coedges of the face's loops, in order, walked in place.
class FaceUses
{
public:
    FaceUses(const Body& body, const Face& face) : m_body(&body), m_face(&face) {}

    class Iterator
    {
    public:
        Iterator(const FaceUses& uses, std::size_t loop) : m_uses(&uses), m_loop(loop)
        {
            // Puts begin() on a real coedge even when the first loops are empty.
            skipEnded();
        }
        int operator*() const { return coedges()[m_use]; }
        Iterator& operator++()
        {
            ++m_use;
            skipEnded();
            return *this;
        }
        bool operator!=(const Iterator& other) const
        {
            return m_loop != other.m_loop || m_use != other.m_use;
        }

    private:
        IndexRange coedges() const
        {
            const int loop = m_uses->m_face->loops[m_loop];
            return m_uses->m_body->loopCoedges(loop);
        }
        // From the end of a loop to the first coedge of the next loop that has one.
        void skipEnded()
        {
            // The loop number is tested first because coedges() may not be asked past the last
            // loop. Running out leaves the last loop number plus one and use 0, just what end()
            // holds.
            while (m_loop < m_uses->m_face->loops.size() && m_use == coedges().size())
            {
                ++m_loop;
                m_use = 0;
            }
        }

        const FaceUses* m_uses;
        std::size_t m_loop;
        std::size_t m_use = 0;
    };

    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_face->loops.size()}; }
    bool empty() const { return !(begin() != end()); }

private:
    const Body* m_body;
    const Face* m_face;
};

Box3 SurfaceBox(const Surface& surface)
{
    if (surface.kind == voSurfaceSphere)
        return Box3::Around(surface.point, {surface.radius, surface.radius, surface.radius});
    // Along a coordinate axis e a torus reaches R sqrt(1 - (a.e)^2) + r from its centre.
    const auto reach = [&](double cosine) {
        // With R 5, r 1 and the axis along z, this reaches 1 along z and 6 along x and y. The max
        // keeps a cosine that rounding took past 1 from giving the root of a negative number.
        return surface.radius * std::sqrt(std::max(0.0, 1.0 - cosine * cosine)) +
               surface.minorRadius;
    };
    return Box3::Around(surface.point,
                        {reach(surface.axis.x), reach(surface.axis.y), reach(surface.axis.z)});
}
} // namespace

// Boxes for all faces are made here, while -1 marks a face whose edge tree has not been built yet.
FaceTrimShare::FaceTrimShare(const Body& body)
    : body(&body), faceBoxes(body.faces.size()), faceUseTrees(body.faces.size(), -1)
{
    // Each edge bounds two faces: its box is worked out once for both. It is not kept, as
    // most faces are never asked about their edges.
    CurveBoxes boxes;
    for (const Edge& edge : body.edges)
    {
        const Box3 box = boxes.box(edge.curve);
        // A coedge leads through its loop to its face, so one edge box is added to the face on
        // each side.
        for (const int coedge : edge.coedges)
        {
            const int loop = body.coedges[static_cast<std::size_t>(coedge)].loop;
            faceBoxes[static_cast<std::size_t>(body.loops[static_cast<std::size_t>(loop)].face)]
                .add(box);
        }
    }
    for (std::size_t i = 0; i < body.faces.size(); ++i)
    {
        const Surface& surface = body.faces[i].surface;
        // A sphere or torus face can bulge past its edges or have none at all, so the box of the
        // whole surface replaces the one gathered from edges.
        if (surface.kind == voSurfaceSphere || surface.kind == voSurfaceTorus)
            faceBoxes[i] = SurfaceBox(surface);
        // A cone face may reach its apex, which no loop passes.
        else if (surface.kind == voSurfaceCone && !faceBoxes[i].isEmpty())
            faceBoxes[i].add(ConeApex(surface));
    }
}

int FaceTrim::useTree() const
{
    // A reference into the share, so the assignment below is what saves the tree for later calls.
    int& tree = m_share->faceUseTrees[static_cast<std::size_t>(m_face)];
    if (tree < 0)
    {
        // The face's uses are appended as one unbroken run, from first up to the new size, and the
        // tree is built over that run. They must all be in place before Add, which reads their
        // boxes by index.
        const std::size_t first = m_share->uses.size();
        CurveBoxes boxes;
        for (const int coedge : FaceUses(*m_share->body, face()))
            m_share->uses.push_back(
                {coedge, FloatBox::Enclosing(boxes.box(m_share->coedgeCurve(coedge)))});
        tree =
            m_share->useTrees.Add(static_cast<int>(first), static_cast<int>(m_share->uses.size()),
                                  [this](int use) { return m_share->useBox(use); });
    }
    return tree;
}

bool FaceTrim::hasUses() const
{
    return !FaceUses(*m_share->body, face()).empty();
}

// The point is taken to be on the surface already; only the trimming is tested. A face without
// edges covers all of its surface. Points on the boundary count as on the face, and answering them
// first keeps the path tests from starting on an edge.
bool FaceTrim::Contains(const Vec3& point) const
{
    if (!hasUses() || DistanceToBoundary(point) <= kLengthTolerance)
        return true;
    if (face().surface.kind == voSurfaceSphere || face().surface.kind == voSurfaceTorus)
        return ContainsOnClosedSurface(point);
    return ContainsOnOpenSurface(point);
}

double FaceTrim::DistanceToBoundary(const Vec3& point) const
{
    return m_share->useTrees.Least(
        useTree(), point, [&](int use) { return DistanceToCurve(m_share->useCurve(use), point); });
}

// The given curve goes first into CurveCrossings, so paramA is measured along it and paramB along
// the edge. Crossings come edge by edge, not in order along the curve, so a visitor must not rely
// on their order.
template <class Visit>
void FaceTrim::ForEachCrossing(const Curve& curve, Visit visit) const
{
    const auto meet = [&](int use)
    {
        for (const CurveCrossing& crossing : CurveCrossings(curve, m_share->useCurve(use)))
            visit(crossing);
    };
    const auto boxOf = [&](int use) { return m_share->useBox(use); };
    if (curve.kind == voCurveLine)
    {
        double to = curve.endParam;
        m_share->useTrees.ForEachOnRay(useTree(), boxOf, curve.start, TangentAt(curve, 0.0), 0.0,
                                       to, kLengthTolerance,
                                       [&](int use, double, double) { meet(use); });
    }
    else
    {
        // An arc has no single direction to follow through the tree, so the edges near its box are
        // taken and then met exactly.
        m_share->useTrees.ForEachNear(useTree(), boxOf, CurveBox(curve), kLengthTolerance, meet);
    }
}

// Off the face at the start, the line can get onto it only through the boundary, so the nearest
// crossing is the answer. This needs a line that runs along the surface, and a unit direction,
// since crossings are measured in length while from and to count multiples of the direction.
std::optional<double> FaceTrim::FirstPointAlong(const Vec3& base, const Vec3& direction,
                                                double from, double to) const
{
    if (Contains(base + direction * from))
        return from;
    // Written this way round, the test also turns away a NaN.
    if (!(to > from))
        return std::nullopt;
    std::optional<double> first;
    ForEachCrossing(LineCurve(base + direction * from, base + direction * to),
                    [&](const CurveCrossing& crossing)
                    {
                        // Crossings that are not clean count as well: a touched edge or corner
                        // already belongs to the face.
                        if (!first || crossing.paramA < *first)
                            first = crossing.paramA;
                    });
    // A crossing may lie up to the tolerance before the start, hence the max. With from 2 and a
    // first crossing at 3.5 the result is 5.5.
    if (first)
        return from + std::max(0.0, *first);
    return std::nullopt;
}

// Nothing comes back when a crossing is unclean, which is not the same as a count of 0. A crossing
// where two legs join is at an end point of both and so unclean, which keeps it from being counted
// twice.
std::optional<int> FaceTrim::Crossings(const std::vector<Curve>& path) const
{
    int count = 0;
    bool clean = true;
    for (const Curve& leg : path)
    {
        ForEachCrossing(leg,
                        [&](const CurveCrossing& crossing)
                        {
                            clean = clean && crossing.clean;
                            ++count;
                        });
    }
    if (!clean)
        return std::nullopt;
    return count;
}

// The point is on the face when a path from it to somewhere off the face crosses the
// boundary an odd number of times.
bool FaceTrim::ContainsOnOpenSurface(const Vec3& point) const
{
    std::vector<std::vector<Curve>> paths;
    if (surface().kind == voSurfacePlane)
        paths = PathsOffPlane(point);
    else if (surface().kind == voSurfaceCylinder)
        paths = PathsOffCylinder(point);
    else
        paths = PathsOffCone(point);
    // The first path with a usable count decides. In a plate with a hole, a path from inside the
    // hole crosses the hole's edge and the outer one: 2, so off the face. From the material it
    // crosses 1, or 3 if it passes over the hole.
    for (const std::vector<Curve>& path : paths)
    {
        if (const std::optional<int> count = Crossings(path))
            return *count % 2 == 1;
    }
    // With no usable path the point is taken to be off the face.
    return false;
}

// The point is on the face when a path from it to a point surely on the face crosses the
// boundary an even number of times.
bool FaceTrim::ContainsOnClosedSurface(const Vec3& point) const
{
    const Body& body = *m_share->body;
    for (int loop : face().loops)
    {
        for (int coedge : body.loopCoedges(loop))
        {
            // Each coedge gives another target and so another path, which is how a spoiled count
            // is retried here.
            const Vec3 inside = PointInsideBeside(coedge);
            if ((inside - point).length() <= kLengthTolerance)
                return true;
            std::optional<std::vector<Curve>> path;
            if (face().surface.kind == voSurfaceSphere)
                path = PathOnSphere(point, inside);
            else
                path = PathOnTorus(point, inside);
            // On a sphere, equal or opposite points have no single great circle between them, so
            // the next coedge is tried.
            if (!path)
                continue;
            if (const std::optional<int> count = Crossings(*path))
                return *count % 2 == 0;
        }
    }
    return false;
}

Vec3 FaceTrim::PointInsideBeside(int coedge) const
{
    const Curve& curve = m_share->coedgeCurve(coedge);
    const bool reversed = m_share->body->coedges[static_cast<std::size_t>(coedge)].reversed;
    const double middle = curve.endParam / 2;
    const Vec3 onEdge = curve.pointAt(middle);
    const Vec3 forward = TangentAt(curve, middle) * (reversed ? -1.0 : 1.0);
    // Relies on coedges running with the face on their left, seen against the surface normal: with
    // normal z and forward x, left is y. A reversed coedge runs against its curve, so its tangent
    // is turned round first.
    const Vec3 left = SurfaceNormal(surface(), onEdge).cross(forward);
    const double scale =
        surface().kind == voSurfaceSphere ? surface().radius : surface().minorRadius;
    // One hundredth of the radius, but at least ten tolerances, to be clear of the edge, and at
    // most a hundred, to stay close beside it.
    const double step = std::clamp(0.01 * scale, 10 * kLengthTolerance, 100 * kLengthTolerance);
    const Vec3 beside = onEdge + left * step;
    // The step left the sphere along a tangent, so the point is drawn back to the radius.
    if (surface().kind == voSurfaceSphere)
        return surface().point + (beside - surface().point).normalised() * surface().radius;
    // Back onto the torus along the line from the circle through the middle of its tube.
    const Vec3 radial = Across(beside - surface().point, surface().axis).normalised();
    const Vec3 core = surface().point + radial * surface().radius;
    return core + (beside - core).normalised() * surface().minorRadius;
}

// Straight lines out of the face's box, the shortest first: they cross the fewest edges.
std::vector<std::vector<Curve>> FaceTrim::PathsOffPlane(const Vec3& point) const
{
    Vec3 first;
    Vec3 second;
    FrameAround(surface().axis, first, second);
    std::vector<std::pair<double, Vec3>> ways;
    for (int i = 0; i < kPathTries; ++i)
    {
        // Starting at 0.5 keeps the first direction off the frame's own axes, and the golden angle
        // spreads the others around.
        const double angle = 0.5 + i * kGoldenAngle;
        const Vec3 direction = first * std::cos(angle) + second * std::sin(angle);
        double enter = 0.0;
        double leave = std::numeric_limits<double>::infinity();
        box().clipRay(point, direction, kLengthTolerance, enter, leave);
        // Ends the path a little beyond the box, where the face cannot be; the max keeps the
        // length above 0.
        ways.push_back({std::max(leave, 0.0) + 1e-3, direction});
    }
    // Sorted by length alone; ways of equal length stay in the order they were tried.
    std::ranges::stable_sort(ways, {}, &std::pair<double, Vec3>::first);
    std::vector<std::vector<Curve>> paths;
    for (const auto& [reach, direction] : ways)
        paths.push_back({LineCurve(point, point + direction * reach)});
    return paths;
}

std::vector<std::vector<Curve>> FaceTrim::PathsOffCylinder(const Vec3& point) const
{
    const Vec3& axis = surface().axis;
    double low = 0.0;
    double high = 0.0;
    HeightRange(box(), point, axis, low, high);
    const double margin = box().diagonal() + 1.0;
    // Heights are measured from the point, so this clears the top of the box by the margin. With
    // the box from -4 to 6 and a diagonal of 10, the paths end at 17 above and 15 below.
    const double up = std::max(high, 0.0) + margin;
    // The foot of the point on the axis, which ArcAbout needs as its centre.
    const Vec3 centre = surface().point + axis * (point - surface().point).dot(axis);
    std::vector<std::vector<Curve>> paths = {
        {LineCurve(point, point + axis * up)},
        {LineCurve(point, point + axis * (std::min(low, 0.0) - margin))},
    };
    for (int i = 1; i < kPathTries; ++i)
    {
        // Starts from 1, since no turn at all would repeat the straight path. The remainder takes
        // the shorter way round: twice the golden angle, about 4.800, becomes about -1.483.
        const double turn = std::remainder(i * kGoldenAngle, 2 * kPi);
        const Curve around = ArcAbout(centre, axis, point, turn);
        paths.push_back({around, LineCurve(around.end, around.end + axis * up)});
    }
    return paths;
}

std::vector<std::vector<Curve>> FaceTrim::PathsOffCone(const Vec3& point) const
{
    const Vec3& axis = surface().axis;
    const Vec3 apex = ConeApex(surface());
    double low = 0.0;
    double high = 0.0;
    HeightRange(box(), apex, axis, low, high);
    // Heights count from the apex here, and this one is beyond both the face and the point.
    const double farHeight = std::max(high, (point - apex).dot(axis)) + box().diagonal() + 1.0;
    // Away from the apex along the line of the cone through a point, past the face.
    const auto awayFromApex = [&](const Vec3& from)
    {
        const Vec3 line = (from - apex).normalised();
        const double height = (from - apex).dot(axis);
        // The height still to climb, divided by the line's climb per unit of length: from height 8
        // to 20 at a half angle of 60 degrees is 12 / 0.5 = 24.
        return LineCurve(from, from + line * ((farHeight - height) / line.dot(axis)));
    };
    Vec3 start = point;
    if ((point - apex).length() <= kLengthTolerance)
    {
        // From the apex every line of the cone leads away: start a little way along one.
        Vec3 first;
        Vec3 second;
        FrameAround(axis, first, second);
        const Vec3 line =
            axis * std::cos(surface().halfAngle) + first * std::sin(surface().halfAngle);
        start = apex + line * (10 * kLengthTolerance);
    }
    const Vec3 centre = apex + axis * (start - apex).dot(axis);
    std::vector<std::vector<Curve>> paths = {{awayFromApex(start)}};
    for (int i = 1; i < kPathTries; ++i)
    {
        const double turn = std::remainder(i * kGoldenAngle, 2 * kPi);
        const Curve around = ArcAbout(centre, axis, start, turn);
        paths.push_back({around, awayFromApex(around.end)});
    }
    // When the start was moved off the apex, the short line to it goes in front of each path, so
    // that edges crossed on the way are counted too.
    if (start.x != point.x || start.y != point.y || start.z != point.z)
    {
        for (std::vector<Curve>& path : paths)
            path.insert(path.begin(), LineCurve(point, start));
    }
    return paths;
}

std::optional<std::vector<Curve>> FaceTrim::PathOnSphere(const Vec3& from, const Vec3& to) const
{
    const Vec3 u = (from - surface().point).normalised();
    const Vec3 v = (to - surface().point).normalised();
    const Vec3 normal = u.cross(v);
    if (normal.length() < 1e-9)
        return std::nullopt;
    // The shorter great circle arc: the angle is between 0 and pi, a quarter turn when the
    // directions are square. The cross product makes u square to the normal, as ArcCurve asks.
    return std::vector<Curve>{ArcCurve(surface().point, normal.normalised(), u, surface().radius,
                                       std::atan2(normal.length(), u.dot(v)))};
}

// Along the circle about the axis through the start, then along the circle of the tube
// to the end.
std::vector<Curve> FaceTrim::PathOnTorus(const Vec3& from, const Vec3& to) const
{
    const Vec3& axis = surface().axis;
    const Vec3 fromRadial = Across(from - surface().point, axis).normalised();
    const Vec3 toRadial = Across(to - surface().point, axis).normalised();
    std::vector<Curve> path;
    const double turn = AngleBetween(fromRadial, toRadial, axis);
    // A vector along the axis, not a number: it lifts the circle's centre to the level of the
    // start.
    const Vec3 height = axis * (from - surface().point).dot(axis);
    Vec3 corner = from;
    // Too small a turn would make an arc with next to no length, so the leg is left out and the
    // corner stays at the start.
    if (std::abs(turn) > 1e-12)
    {
        const Curve around = ArcAbout(surface().point + height, axis, from, turn);
        path.push_back(around);
        corner = around.end;
    }
    const Vec3 core = surface().point + toRadial * surface().radius;
    // The direction of the circle through the middle of the tube at the core. The corner and the
    // end both lie in the plane square to it, so one turn about it joins them.
    const Vec3 tubeAxis = axis.cross(toRadial);
    const double tubeTurn = AngleBetween(corner - core, to - core, tubeAxis);
    if (std::abs(tubeTurn) > 1e-12)
        path.push_back(ArcAbout(core, tubeAxis, corner, tubeTurn));
    return path;
}
} // namespace vortell
