/*
 * Finds where a line meets an untrimmed analytic surface, and gives normals and frames for such
 * surfaces. MeetSurface picks the method by kind: a plane is a linear equation, a cylinder, sphere
 * or cone goes through the shared quadratic solver, and a torus becomes a quartic. Surface axes
 * and ray directions have to be unit vectors, as the formulas use dot products with them directly
 * as lengths and cosines.
 */
#include "SurfaceGeometry.h"

#include "PolynomialRoots.h"

#include <algorithm>
#include <cmath>

namespace vortell
{
namespace
{
// Below this a dimensionless quantity (a sine, a cosine squared) is zero.
constexpr double kFlat = 1e-12;

// Both ends of the range count as inside it.
void Keep(SurfaceMeeting& meeting, double t, double from, double to)
{
    if (t >= from && t <= to)
        meeting.params.push_back(t);
}

// The crossings of a quadratic a t^2 + b t + c = 0, or the point where it comes nearest to
// zero when that point lies within the tolerance of the surface (`distance` tells).
template <class Distance>
void KeepQuadraticRoots(SurfaceMeeting& meeting, double a, double b, double c,
                        const Distance& distance, double from, double to)
{
    // Without a quadratic term one crossing is left at most, as for a ray parallel to a line of a
    // cone. If b vanishes as well, no parameter is kept.
    if (std::abs(a) < kFlat)
    {
        if (std::abs(b) >= kFlat)
            Keep(meeting, -c / b, from, to);
        return;
    }
    const double vertex = -b / (2 * a);
    const double discriminant = b * b - 4 * a * c;
    // A ray that just grazes the surface would give two roots almost on top of each other, or none
    // through rounding. Judging the vertex by its real distance turns both cases into a single
    // touching point.
    if (discriminant <= 0.0 || distance(vertex) <= kLengthTolerance)
    {
        if (distance(vertex) <= kLengthTolerance)
            Keep(meeting, vertex, from, to);
        return;
    }
    // The stable form: one root from the larger of -b +- sqrt, the other by Vieta.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    // With a = 1, b = -5 and c = 6 the discriminant is 1 and q is 3, so the roots are 3 and 6 / 3
    // = 2, kept as 2 and then 3. Because copysign gives the root the sign of b, nearly equal
    // numbers are not subtracted when b is large.
    const double first = q / a;
    const double second = q != 0.0 ? c / q : -first;
    Keep(meeting, std::min(first, second), from, to);
    Keep(meeting, std::max(first, second), from, to);
}

SurfaceMeeting MeetPlane(const Surface& plane, const Vec3& base, const Vec3& direction, double from,
                         double to)
{
    SurfaceMeeting meeting;
    const double rise = direction.dot(plane.axis);
    const double height = (base - plane.point).dot(plane.axis);
    // A parallel ray either lies in the plane or misses it. Otherwise height + t * rise = 0: from
    // height 2 with rise -0.5 the plane is met at t = 4.
    if (std::abs(rise) < kFlat)
        meeting.along = std::abs(height) <= kLengthTolerance;
    else
        Keep(meeting, -height / rise, from, to);
    return meeting;
}

// The part of a vector square to the axis.
Vec3 Across(const Vec3& v, const Vec3& axis)
{
    return v - axis * v.dot(axis);
}

SurfaceMeeting MeetCylinder(const Surface& cylinder, const Vec3& base, const Vec3& direction,
                            double from, double to)
{
    SurfaceMeeting meeting;
    // With the axial parts removed, the problem is that of a line and a circle in the plane square
    // to the axis.
    const Vec3 offset = Across(base - cylinder.point, cylinder.axis);
    const Vec3 slope = Across(direction, cylinder.axis);
    const double slopeSquared = slope.dot(slope);
    // This is the squared sine of the angle between ray and axis, so the ray is parallel to the
    // axis and keeps one distance from it.
    if (slopeSquared < kFlat)
    {
        meeting.along = std::abs(offset.length() - cylinder.radius) <= kLengthTolerance;
        return meeting;
    }
    const auto distance = [&](double t)
    { return std::abs((offset + slope * t).length() - cylinder.radius); };
    KeepQuadraticRoots(meeting, slopeSquared, 2 * offset.dot(slope),
                       offset.dot(offset) - cylinder.radius * cylinder.radius, distance, from, to);
    return meeting;
}

SurfaceMeeting MeetSphere(const Surface& sphere, const Vec3& base, const Vec3& direction,
                          double from, double to)
{
    SurfaceMeeting meeting;
    const Vec3 offset = base - sphere.point;
    const auto distance = [&](double t)
    { return std::abs((offset + direction * t).length() - sphere.radius); };
    // The leading 1.0 is the squared length of the direction, which holds only for a unit vector.
    KeepQuadraticRoots(meeting, 1.0, 2 * offset.dot(direction),
                       offset.dot(offset) - sphere.radius * sphere.radius, distance, from, to);
    return meeting;
}

// Distance from a point to the cone's nappe, measured in the half-plane through the axis.
double DistanceToCone(const Surface& cone, const Vec3& apex, const Vec3& point)
{
    const Vec3 offset = point - apex;
    const double height = offset.dot(cone.axis);
    const double radial = Across(offset, cone.axis).length();
    const double sine = std::sin(cone.halfAngle);
    const double cosine = std::cos(cone.halfAngle);
    // In (radial, height) the cone's line runs along (sine, cosine). A point that projects behind
    // its start is nearest to the apex: at a half-angle of 45 degrees, radial 0 and height -1 give
    // the distance 1.
    if (radial * sine + height * cosine < 0.0)
        return std::hypot(radial, height);
    return std::abs(radial * cosine - height * sine);
}

SurfaceMeeting MeetCone(const Surface& cone, const Vec3& base, const Vec3& direction, double from,
                        double to)
{
    SurfaceMeeting meeting;
    const Vec3 apex = ConeApex(cone);
    const Vec3 offset = base - apex;
    const double cosineSquared = std::pow(std::cos(cone.halfAngle), 2);
    const double baseHeight = offset.dot(cone.axis);
    const double rise = direction.dot(cone.axis);

    // A line on the cone runs through the apex at the half-angle to the axis.
    const double apexDistance = Across(offset, direction).length();
    // The apex is close enough to the line, and squaring `rise` accepts both directions along it.
    // This must come before the quadratic, whose coefficients all but vanish for such a line.
    if (apexDistance <= kLengthTolerance && std::abs(rise * rise - cosineSquared) < 1e-9)
    {
        meeting.along = true;
        return meeting;
    }
    // (w.a)^2 - cos^2 |w|^2 = 0 on both nappes; only the one above the apex counts.
    const double a = rise * rise - cosineSquared;
    const double b = 2 * (baseHeight * rise - cosineSquared * offset.dot(direction));
    const double c = baseHeight * baseHeight - cosineSquared * offset.dot(offset);
    SurfaceMeeting both;
    const auto distance = [&](double t)
    { return DistanceToCone(cone, apex, base + direction * t); };
    KeepQuadraticRoots(both, a, b, c, distance, from, to);
    for (double t : both.params)
    {
        // A root on the mirrored nappe is measured to the apex by DistanceToCone, so it drops out
        // unless it lies within the tolerance of the apex.
        if (distance(t) <= kLengthTolerance)
            meeting.params.push_back(t);
    }
    return meeting;
}

double DistanceToTorus(const Surface& torus, const Vec3& point)
{
    const Vec3 offset = point - torus.point;
    const double height = offset.dot(torus.axis);
    const double radial = Across(offset, torus.axis).length();
    // The hypot is the distance to the circle through the middle of the tube.
    return std::abs(std::hypot(radial - torus.radius, height) - torus.minorRadius);
}

SurfaceMeeting MeetTorus(const Surface& torus, const Vec3& base, const Vec3& direction, double from,
                         double to)
{
    SurfaceMeeting meeting;
    // Measured from the point of the line nearest the centre, the coefficients stay small.
    const double shift = -(base - torus.point).dot(direction);
    // The shift makes w square to the direction, which removes the cubic term. For R = 2, r = 1
    // and a ray in the torus's plane through its centre, beta is 3 and the quartic t^4 - 10 t^2 +
    // 9, with roots at -3, -1, 1 and 3.
    const Vec3 w = base + direction * shift - torus.point;
    const double big = torus.radius * torus.radius;
    const double height = w.dot(torus.axis);
    const double rise = direction.dot(torus.axis);
    const double beta = w.dot(w) + big - torus.minorRadius * torus.minorRadius;
    // (|w + t d|^2 + R^2 - r^2)^2 - 4 R^2 (|w + t d|^2 - (h + t rise)^2), with w.d = 0.
    const std::vector<double> quartic = {
        beta * beta - 4 * big * (w.dot(w) - height * height),
        8 * big * height * rise,
        2 * beta - 4 * big * (1 - rise * rise),
        0.0,
        1.0,
    };
    const double low = from - shift;
    const double high = to - shift;
    std::vector<double> params = PolynomialSignChanges(quartic, low, high);
    // Where the ray only touches the tube the quartic reaches zero without changing sign, so its
    // extrema are tried as well. One that lies next to a crossing already found is skipped, to
    // avoid reporting it twice.
    for (double extremum : PolynomialExtrema(quartic, low, high))
    {
        const bool known = std::ranges::any_of(
            params, [&](double t) { return std::abs(t - extremum) < kLengthTolerance; });
        if (!known &&
            DistanceToTorus(torus, base + direction * (extremum + shift)) <= kLengthTolerance)
            params.push_back(extremum);
    }
    // The touching points were appended after the crossings, so the ascending order has to be
    // restored before the shift back to the caller's parameter.
    std::ranges::sort(params);
    for (double t : params)
        meeting.params.push_back(t + shift);
    return meeting;
}
} // namespace

SurfaceMeeting MeetSurface(const Surface& surface, const Vec3& base, const Vec3& direction,
                           double from, double to)
{
    switch (surface.kind)
    {
    case voSurfacePlane:
        return MeetPlane(surface, base, direction, from, to);
    case voSurfaceCylinder:
        return MeetCylinder(surface, base, direction, from, to);
    case voSurfaceCone:
        return MeetCone(surface, base, direction, from, to);
    case voSurfaceSphere:
        return MeetSphere(surface, base, direction, from, to);
    case voSurfaceTorus:
        return MeetTorus(surface, base, direction, from, to);
    default:
        return {};
    }
}

Vec3 SurfaceNormal(const Surface& surface, const Vec3& point)
{
    switch (surface.kind)
    {
    case voSurfacePlane:
        return surface.axis;
    case voSurfaceCylinder:
        return Across(point - surface.point, surface.axis).normalised();
    case voSurfaceCone:
    {
        const Vec3 outward = Across(point - surface.point, surface.axis).normalised();
        // The cone widens along its axis, so its normal leans back against the axis: at 45 degrees
        // it is 0.707 outward and 0.707 backward.
        return (outward * std::cos(surface.halfAngle) - surface.axis * std::sin(surface.halfAngle));
    }
    case voSurfaceSphere:
        return (point - surface.point).normalised();
    case voSurfaceTorus:
    {
        const Vec3 outward = Across(point - surface.point, surface.axis).normalised();
        // The nearest point of the circle through the middle of the tube; the normal points from
        // there to the surface.
        const Vec3 core = surface.point + outward * surface.radius;
        return (point - core).normalised();
    }
    default:
        return {};
    }
}

Vec3 ConeApex(const Surface& cone)
{
    // A radius of 0.02 with a tangent of 0.5 puts the apex 0.04 behind the cone's point. The
    // half-angle must not be 0.
    return cone.point - cone.axis * (cone.radius / std::tan(cone.halfAngle));
}

Vec3 AnySquareTo(const Vec3& normal)
{
    // The seed must not be nearly parallel to the normal, or too little would be left to
    // normalise: (1, 0, 0) gets the y axis, (0, 0, 1) the x axis.
    const Vec3 seed = std::abs(normal.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return (seed - normal * seed.dot(normal)).normalised();
}

void FrameAround(const Vec3& normal, Vec3& first, Vec3& second)
{
    first = AnySquareTo(normal);
    // In this order first x second gives the normal again, a right-handed frame.
    second = normal.cross(first);
}
} // namespace vortell
