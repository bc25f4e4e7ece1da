/*
 * Works out boxes, distances and meeting points for lines and circular arcs. CurveCrossings picks
 * a routine by the kinds of the two curves; the routine meets them as whole lines or circles, then
 * keeps the points within both parameter ranges. Lines are measured in length and arcs in radians,
 * so a length tolerance passes through the radius before it is held against an angle. CurveBoxes
 * keeps the last circle's offsets between calls, and its two box methods share them.
 */
#include "CurveGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace vortell
{
namespace
{
constexpr double kTurn = 2 * std::numbers::pi;
// Sines of angles below this make two directions parallel.
constexpr double kParallel = 1e-9;

// A quarter turn on from the x axis about the normal: with normal z and x axis x this gives y.
Vec3 YAxis(const Curve& circle)
{
    return circle.normal.cross(circle.xAxis);
}

// The angle of a point about the circle's normal from its start, in [0, 2 pi).
double AngleOf(const Curve& circle, const Vec3& point)
{
    const Vec3 offset = point - circle.centre;
    // atan2 answers in (-pi, pi], so the lower half of the circle comes out negative: a quarter
    // turn back, -pi/2, becomes 3 pi/2.
    const double angle = std::atan2(offset.dot(YAxis(circle)), offset.dot(circle.xAxis));
    return angle < 0.0 ? angle + kTurn : angle;
}

// The parameter of a point on the curve, or false when it lies beyond the curve's ends
// by more than the tolerance. A point just before the start of an arc gets a small
// negative angle.
bool ParamOf(const Curve& curve, const Vec3& point, double& param)
{
    if (curve.kind == voCurveLine)
    {
        // Only the projection on the line is measured. How far the point lies off the line is not
        // checked, so the caller must already know that it is on it.
        param = (point - curve.start).dot((curve.end - curve.start).normalised());
        return param >= -kLengthTolerance && param <= curve.endParam + kLengthTolerance;
    }
    param = AngleOf(curve, point);
    if (IsClosed(curve))
        return true;
    // The tolerance as an angle: on a radius of 2 it is half the number it is as a length.
    const double slack = kLengthTolerance / curve.radius;
    if (param <= curve.endParam + slack)
        return true;
    // Just before the start, AngleOf gives nearly a full turn. Taking the turn off keeps the
    // parameter next to 0 instead of far beyond the arc's end.
    if (param >= kTurn - slack)
    {
        param -= kTurn;
        return true;
    }
    return false;
}

// Whether the parameter lies clear of the curve's end points.
bool AwayFromEnds(const Curve& curve, double param)
{
    // A full circle has no ends, only a seam where its angle starts again, so every parameter is
    // clear of them.
    if (curve.kind == voCurveCircle && IsClosed(curve))
        return true;
    const double scale = curve.kind == voCurveLine ? 1.0 : curve.radius;
    return param * scale > kLengthTolerance && (curve.endParam - param) * scale > kLengthTolerance;
}

// Where the line through `base` along the unit `along` meets the circle, for a line in
// the circle's plane: up to two line parameters; `touching` when it only touches.
struct LineCircleMeeting
{
    std::vector<double> params;
    bool touching = false;
};

LineCircleMeeting MeetCircleInPlane(const Vec3& base, const Vec3& along, const Curve& circle)
{
    LineCircleMeeting meeting;
    const Vec3 offset = base - circle.centre;
    // Base and direction are both flattened into the circle's plane, so a line that lies off the
    // plane by no more than the tolerance can still be met.
    const Vec3 inPlane = offset - circle.normal * offset.dot(circle.normal);
    const Vec3 direction = along - circle.normal * along.dot(circle.normal);
    const double lengthSquared = direction.dot(direction);
    if (lengthSquared < kParallel)
        return meeting;
    // The parameter where the line passes nearest the centre. It is divided by the squared length
    // because the flattened direction may be shorter than one.
    const double closest = -inPlane.dot(direction) / lengthSquared;
    const double distance = (inPlane + direction * closest).length();
    if (distance > circle.radius + kLengthTolerance)
        return meeting;
    // Within the tolerance of the radius on either side the line counts as touching, and the
    // nearest point stands for what might be two very close ones.
    if (distance >= circle.radius - kLengthTolerance)
    {
        meeting.params = {closest};
        meeting.touching = true;
        return meeting;
    }
    // Half the chord, turned from a length into a line parameter: with radius 5, distance 3 and a
    // unit direction it is 4, so the meetings lie at closest - 4 and closest + 4.
    const double half =
        std::sqrt(circle.radius * circle.radius - distance * distance) / std::sqrt(lengthSquared);
    meeting.params = {closest - half, closest + half};
    return meeting;
}

std::vector<CurveCrossing> LineLine(const Curve& a, const Curve& b)
{
    const Vec3 ua = (a.end - a.start).normalised();
    const Vec3 ub = (b.end - b.start).normalised();
    const Vec3 w = a.start - b.start;
    const double cosine = ua.dot(ub);
    const double sineSquared = 1.0 - cosine * cosine;
    if (sineSquared < kParallel * kParallel)
    {
        // For parallel lines, what is left of w after taking out its part along b is the gap
        // between them.
        const Vec3 across = w - ub * w.dot(ub);
        if (across.length() > kLengthTolerance)
            return {};
        // One line: the stretch they share, if any, starts where the later start lies.
        const double bStartOnA = -w.dot(ua);
        // The cosine is close to 1 or -1 here, so an opposed b runs backwards on a. With a from 0
        // to 10 and b from 12 to 4 on the same axis, b's start lies at 12 and its end at 4; the
        // shared stretch is 4 to 10, and the crossing has 4 on a and 8 on b.
        const double bEndOnA = bStartOnA + b.endParam * cosine;
        const double from = std::max(0.0, std::min(bStartOnA, bEndOnA));
        const double to = std::min(a.endParam, std::max(bStartOnA, bEndOnA));
        if (from > to + kLengthTolerance)
            return {};
        double onB = 0.0;
        // Called for the parameter alone, which ParamOf sets for a line whatever it answers.
        ParamOf(b, a.start + ua * from, onB);
        return {{from, onB, false}};
    }
    // The parameters of the two points where the lines pass closest. With a along x from the
    // origin and b along y from (3, -2, 0), s is 3 and t is 2.
    const double s = (cosine * w.dot(ub) - w.dot(ua)) / sineSquared;
    const double t = w.dot(ub) + s * cosine;
    // In space two lines can pass without meeting, so the gap between the closest points decides.
    if ((a.start + ua * s - (b.start + ub * t)).length() > kLengthTolerance)
        return {};
    if (s < -kLengthTolerance || s > a.endParam + kLengthTolerance || t < -kLengthTolerance ||
        t > b.endParam + kLengthTolerance)
        return {};
    return {{s, t, AwayFromEnds(a, s) && AwayFromEnds(b, t)}};
}

std::vector<CurveCrossing> LineCircle(const Curve& line, const Curve& circle)
{
    const Vec3 along = (line.end - line.start).normalised();
    const double rise = along.dot(circle.normal);
    const double height = (line.start - circle.centre).dot(circle.normal);
    std::vector<double> params;
    bool touching = false;
    // A line that is not parallel to the circle's plane goes through it once, where its height
    // reaches 0: from height 6 with a rise of -0.5 that is at 12.
    if (std::abs(rise) > kParallel)
    {
        params = {-height / rise};
    }
    else
    {
        if (std::abs(height) > kLengthTolerance)
            return {};
        LineCircleMeeting meeting = MeetCircleInPlane(line.start, along, circle);
        params = std::move(meeting.params);
        touching = meeting.touching;
    }
    std::vector<CurveCrossing> crossings;
    for (double s : params)
    {
        const Vec3 point = line.start + along * s;
        // The point where a line goes through the plane can be anywhere in it, so it must still
        // prove to be at the radius from the centre.
        if (std::abs((point - circle.centre).length() - circle.radius) > kLengthTolerance)
            continue;
        double angle = 0.0;
        // ParamOf both tests the arc's ends and fills in the angle, so the angle may be read only
        // after it has answered true.
        if (s < -kLengthTolerance || s > line.endParam + kLengthTolerance ||
            !ParamOf(circle, point, angle))
            continue;
        crossings.push_back(
            {s, angle, !touching && AwayFromEnds(line, s) && AwayFromEnds(circle, angle)});
    }
    return crossings;
}

// Circles in parallel planes are solved by the triangle of their radii and centre distance, others
// along the line where the planes cross. Both ways only collect candidate points on the whole
// circles; the last loop drops those beyond the ends of either arc.
std::vector<CurveCrossing> CircleCircle(const Curve& a, const Curve& b)
{
    const Vec3 across = a.normal.cross(b.normal);
    std::vector<Vec3> candidates;
    bool touching = false;
    if (across.length() < kParallel)
    {
        if (std::abs((b.centre - a.centre).dot(a.normal)) > kLengthTolerance)
            return {};
        const Vec3 between = b.centre - a.centre;
        const double distance = between.length();
        if (distance < kLengthTolerance && std::abs(a.radius - b.radius) <= kLengthTolerance)
        {
            // One circle: the arcs share a stretch when one's start lies on the other.
            double onB = 0.0;
            double onA = 0.0;
            if (ParamOf(b, a.start, onB))
                return {{0.0, onB, false}};
            if (ParamOf(a, b.start, onA))
                return {{onA, 0.0, false}};
            return {};
        }
        // Too far apart, or one circle wholly inside the other.
        if (distance > a.radius + b.radius + kLengthTolerance ||
            distance < std::abs(a.radius - b.radius) - kLengthTolerance)
            return {};
        // The distance cannot be 0 here: circles with one centre have already returned, either as
        // one circle or as one inside the other.
        const Vec3 towards = between * (1.0 / distance);
        // How far from a's centre towards b's the line through both meetings lies. With both radii
        // 5 and a distance of 6 it is 3, which leaves 16 for the squared side and so 4 to each
        // side.
        const double along =
            (distance * distance + a.radius * a.radius - b.radius * b.radius) / (2 * distance);
        const double sideSquared = a.radius * a.radius - along * along;
        const Vec3 middle = a.centre + towards * along;
        // Circles that touch from outside or inside give one point. The last test also keeps a
        // negative number, left by rounding, out of the square root.
        if (std::abs(distance - (a.radius + b.radius)) <= kLengthTolerance ||
            std::abs(distance - std::abs(a.radius - b.radius)) <= kLengthTolerance ||
            sideSquared <= 0.0)
        {
            candidates = {middle};
            touching = true;
        }
        else
        {
            const Vec3 side = a.normal.cross(towards) * std::sqrt(sideSquared);
            candidates = {middle - side, middle + side};
        }
    }
    else
    {
        // The line where the two planes meet, then where it meets each circle.
        const Vec3 direction = across.normalised();
        const double cosine = a.normal.dot(b.normal);
        const double da = a.normal.dot(a.centre);
        const double db = b.normal.dot(b.centre);
        const double denominator = 1.0 - cosine * cosine;
        // The one point on both planes that is a mix of the two normals alone. With normals x and
        // z, da 2 and db 5 it is (2, 0, 5).
        const Vec3 base = a.normal * ((da - cosine * db) / denominator) +
                          b.normal * ((db - cosine * da) / denominator);
        const LineCircleMeeting onA = MeetCircleInPlane(base, direction, a);
        const LineCircleMeeting onB = MeetCircleInPlane(base, direction, b);
        touching = onA.touching || onB.touching;
        for (double s : onA.params)
        {
            const Vec3 point = base + direction * s;
            // The point already lies in b's plane, so its distance from b's centre is enough to
            // place it on b's circle. The meetings found on b serve only to tell a touch.
            if (std::abs((point - b.centre).length() - b.radius) <= kLengthTolerance)
                candidates.push_back(point);
        }
    }
    std::vector<CurveCrossing> crossings;
    for (const Vec3& point : candidates)
    {
        double onA = 0.0;
        double onB = 0.0;
        if (!ParamOf(a, point, onA) || !ParamOf(b, point, onB))
            continue;
        crossings.push_back({onA, onB, !touching && AwayFromEnds(a, onA) && AwayFromEnds(b, onB)});
    }
    return crossings;
}
} // namespace

// The length is the end parameter, which makes a line's parameter the distance from its start.
Curve LineCurve(const Vec3& start, const Vec3& end)
{
    Curve curve;
    curve.kind = voCurveLine;
    curve.start = start;
    curve.end = end;
    curve.endParam = (end - start).length();
    return curve;
}

Curve ArcCurve(const Vec3& centre, const Vec3& normal, const Vec3& xAxis, double radius,
               double span)
{
    Curve curve;
    curve.kind = voCurveCircle;
    curve.centre = centre;
    curve.normal = normal;
    curve.xAxis = xAxis;
    curve.radius = radius;
    curve.endParam = span;
    // pointAt works from the circle's fields, so the end points can be set only after those.
    curve.start = curve.pointAt(0.0);
    curve.end = curve.pointAt(span);
    return curve;
}

bool IsClosed(const Curve& curve)
{
    // The small allowance lets a span that rounding left just short of a full turn still count as
    // closed.
    return curve.kind == voCurveCircle && curve.endParam >= kTurn - 1e-12;
}

Vec3 TangentAt(const Curve& curve, double param)
{
    if (curve.kind == voCurveLine)
        return (curve.end - curve.start).normalised();
    // The derivative of the point by the angle, without the radius: the y axis at 0, and the x
    // axis reversed at a quarter turn.
    return YAxis(curve) * std::cos(param) - curve.xAxis * std::sin(param);
}

Box3 CurveBox(const Curve& curve)
{
    // The helper lives for this one call, so nothing is reused; a loop over many curves gains from
    // keeping a CurveBoxes of its own.
    return CurveBoxes().box(curve);
}

Box3 CurveBoxes::box(const Curve& curve)
{
    Box3 box;
    box.add(curve.start);
    box.add(curve.end);
    if (curve.kind != voCurveCircle)
        return box;
    // Centre and radius are left out of the key, as the offsets are for a unit circle at the
    // origin. Comparing bits can at worst cause needless work, as for 0.0 against -0.0.
    const std::array<std::uint64_t, 7> circle{
        std::bit_cast<std::uint64_t>(curve.xAxis.x),  std::bit_cast<std::uint64_t>(curve.xAxis.y),
        std::bit_cast<std::uint64_t>(curve.xAxis.z),  std::bit_cast<std::uint64_t>(curve.normal.x),
        std::bit_cast<std::uint64_t>(curve.normal.y), std::bit_cast<std::uint64_t>(curve.normal.z),
        std::bit_cast<std::uint64_t>(curve.endParam)};
    if (!m_known || circle != m_circle)
    {
        // Along an axis e the arc runs r (x.e cos t + y.e sin t): extreme at atan2(y.e, x.e).
        const Vec3 yAxis = YAxis(curve);
        m_offsets = Box3();
        for (const Vec3& axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        {
            const double peak = std::atan2(yAxis.dot(axis), curve.xAxis.dot(axis));
            for (double angle : {peak, peak + std::numbers::pi})
            {
                // Brings the angle into one turn from 0, as -pi/2 to 3 pi/2, to compare it with
                // the span. Along the normal both dot products vanish and the angle means nothing,
                // but whatever is kept is still a point of the arc and cannot make the box too
                // large.
                const double wrapped = angle - kTurn * std::floor(angle / kTurn);
                if (wrapped > curve.endParam)
                    continue;
                // As Curve::pointAt works the points out, short of the radius and centre.
                m_offsets.add(curve.xAxis * std::cos(wrapped) + yAxis * std::sin(wrapped));
            }
        }
        m_circle = circle;
        m_known = true;
        // The offsets now belong to this circle, so a later full circle must not take them for
        // those of its own normal.
        m_fullCircle = false;
    }
    // Scaling by the radius and moving to the centre keep (or, for a negative radius, turn
    // round) the order of each coordinate, so the corners of the offsets' box give the least
    // and greatest of the points themselves, to the bit.
    if (!m_offsets.isEmpty())
    {
        box.add(curve.centre + m_offsets.low * curve.radius);
        box.add(curve.centre + m_offsets.high * curve.radius);
    }
    return box;
}

Box3 CurveBoxes::box(const EdgeCurve& curve)
{
    if (!curve.isFullCircle())
        return box(Curve(curve));
    const Vec3& normal = curve.normal();
    if (!m_fullCircle || std::bit_cast<std::array<std::uint64_t, 3>>(normal) !=
                             std::bit_cast<std::array<std::uint64_t, 3>>(m_fullCircleNormal))
    {
        const Curve made = curve;
        const Box3 madeBox = box(made);
        // Set only after box(made), which clears the flag whenever it works out new offsets.
        m_fullCircle = true;
        m_fullCircleNormal = normal;
        m_fullCircleXAxis = made.xAxis;
        return madeBox;
    }
    // As box(const Curve&) finds it for the curve that the full circle makes.
    const Vec3 start = curve.fullCircleStart(m_fullCircleXAxis);
    Box3 box;
    box.add(start);
    if (!m_offsets.isEmpty())
    {
        box.add(curve.centre() + m_offsets.low * curve.radius());
        box.add(curve.centre() + m_offsets.high * curve.radius());
    }
    return box;
}

double DistanceToCurve(const Curve& curve, const Vec3& point)
{
    if (curve.kind == voCurveLine)
    {
        const Vec3 along = (curve.end - curve.start).normalised();
        // Clamping makes an end point the nearest one when the foot of the point falls beyond it.
        const double param = std::clamp((point - curve.start).dot(along), 0.0, curve.endParam);
        return (point - (curve.start + along * param)).length();
    }
    const Vec3 offset = point - curve.centre;
    const double height = offset.dot(curve.normal);
    const Vec3 inPlane = offset - curve.normal * height;
    const double radial = inPlane.length();
    // Within the arc's angles the nearest point lies straight out from the axis: with radius 5, a
    // point 8 from the axis and 4 above the plane is hypot(3, 4) = 5 away. On the axis the angle
    // means nothing and the whole circle is equally near.
    if (IsClosed(curve) || radial < kLengthTolerance * 1e-3 ||
        AngleOf(curve, point) <= curve.endParam)
        return std::hypot(radial - curve.radius, height);
    return std::min((point - curve.start).length(), (point - curve.end).length());
}

std::vector<CurveCrossing> CurveCrossings(const Curve& a, const Curve& b)
{
    if (a.kind == voCurveLine && b.kind == voCurveLine)
        return LineLine(a, b);
    if (a.kind == voCurveCircle && b.kind == voCurveCircle)
        return CircleCircle(a, b);
    if (a.kind == voCurveLine)
        return LineCircle(a, b);
    // LineCircle wants the line first, so the curves are handed over in reverse and the parameters
    // are swapped back to match a and b.
    std::vector<CurveCrossing> crossings = LineCircle(b, a);
    for (CurveCrossing& crossing : crossings)
        std::swap(crossing.paramA, crossing.paramB);
    return crossings;
}
} // namespace vortell
