/*
 * Turns profiles and hole descriptions into the faces of a solid, each with its outward direction,
 * boundary loops and, where curved, its area. Sweep walks the profile once, adding a side face per
 * step while it collects the outlines of both caps, which it adds last. Drill works on a body that
 * already has the two faces it pierces: it adds the hole's own faces, then cuts the rims into
 * those two as inner loops.
 */
#include "SolidShapes.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace qelvane::test
{
namespace
{
constexpr double kPi = std::numbers::pi;

// The counter-clockwise angle from a to b about (cu, cv) in the profile's plane, in (0, 2 pi).
double ProfileSweep(double cu, double cv, double au, double av, double bu, double bv, bool ccw)
{
    // atan2 jumps at the negative u axis, so the difference can come out negative: from 170 to
    // -170 degrees gives -340, which the loop turns into 20. Coinciding ends count as a full turn.
    double angle = std::atan2(bv - cv, bu - cu) - std::atan2(av - cv, au - cu);
    if (!ccw)
        angle = -angle;
    while (angle <= 0.0)
        angle += 2 * kPi;
    return angle;
}

Vec AnyPerpendicular(const Vec& axis)
{
    // A seed nearly parallel to the axis would leave almost nothing after the projection, so axes
    // close to x use y instead. The axis must have unit length.
    const Vec seed = std::abs(axis.x) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    return (seed - axis * seed.dot(axis)).unit();
}

LoopPath Circle(const Vec& centre, const Vec& axis, double radius)
{
    const Vec start = centre + AnyPerpendicular(axis.unit()) * radius;
    return {start, {LoopStep::Arc(start, centre, axis)}};
}
} // namespace

void Sweep(BodyBuilder& body, const Profile& p)
{
    const Vec w = p.u.cross(p.v).unit();
    const Vec along = w * p.length;
    const auto at = [&](double u, double v) { return p.origin + p.u * u + p.v * v; };

    LoopPath startCap{at(p.startU, p.startV), {}}, endCap{at(p.startU, p.startV) + along, {}};
    double u0 = p.startU, v0 = p.startV;
    for (const ProfileStep& step : p.steps)
    {
        const Vec a = at(u0, v0), b = at(step.u, step.v);
        const Vec a2 = a + along, b2 = b + along;
        if (!step.arc)
        {
            // With the profile counter-clockwise about w, the step's direction cross w points out
            // of the solid.
            body.Plane(
                step.face, (b - a).cross(w).unit(),
                {a,
                 {LoopStep::Line(b), LoopStep::Line(b2), LoopStep::Line(a2), LoopStep::Line(a)}});
            startCap.steps.push_back(LoopStep::Line(b));
            endCap.steps.push_back(LoopStep::Line(b2));
        }
        else
        {
            const Vec c = at(step.cu, step.cv), c2 = c + along;
            const Vec turn = step.ccw ? w : -w;
            const double radius = (a - c).length();
            // The angle is measured in (u, v), so u and v must be perpendicular and equally long;
            // their common scale may be millimetres, as radius comes from the scaled points.
            const double sweep = ProfileSweep(step.cu, step.cv, u0, v0, step.u, step.v, step.ccw);
            body.Cylinder(step.face, c, w, radius, radius * sweep * p.length,
                          {{a,
                            {LoopStep::Arc(b, c, turn), LoopStep::Line(b2),
                             LoopStep::Arc(a2, c2, -turn), LoopStep::Line(a)}}});
            startCap.steps.push_back(LoopStep::Arc(b, c, turn));
            endCap.steps.push_back(LoopStep::Arc(b2, c2, turn));
        }
        u0 = step.u;
        v0 = step.v;
    }
    // A clockwise profile fails here too, as its area about w is negative; the side faces are in
    // the body by then.
    if (LoopArea(startCap, w) <= 0.0)
        throw std::logic_error("empty profile");
    body.Plane(p.startCap, -w, startCap);
    body.Plane(p.endCap, w, endCap);
}

std::vector<std::string> Drill(BodyBuilder& body, const HoleSpec& h)
{
    const Vec in = h.inward.unit();
    const Vec bottom = h.centre + in * h.thickness;
    std::vector<std::string> lateral;
    Vec drillTop = h.centre; // where the drilled cylinder starts
    LoopPath topRim;
    if (h.sinkRadius > h.radius)
    {
        // Widening from 2.5 to 4 mm at 45 degrees takes 1.5 mm of depth, so a 2 mm sheet keeps 0.5
        // mm of straight wall. The depth must stay below the thickness. A sink wins when a bore is
        // set as well.
        const double depth = (h.sinkRadius - h.radius) / std::tan(h.sinkHalfAngle);
        drillTop = h.centre + in * depth;
        topRim = Circle(h.centre, in, h.sinkRadius);
        const double slant = (h.sinkRadius - h.radius) / std::sin(h.sinkHalfAngle);
        lateral.push_back(body.Cone(h.id + ".sink", h.centre, in, h.sinkRadius, h.sinkHalfAngle,
                                    kPi * (h.sinkRadius + h.radius) * slant,
                                    {topRim, Circle(drillTop, in, h.radius)}));
    }
    else if (h.boreRadius > h.radius)
    {
        drillTop = h.centre + in * h.boreDepth;
        topRim = Circle(h.centre, in, h.boreRadius);
        const LoopPath boreBottom = Circle(drillTop, in, h.boreRadius);
        lateral.push_back(body.Cylinder(h.id + ".bore", h.centre, in, h.boreRadius,
                                        2 * kPi * h.boreRadius * h.boreDepth,
                                        {topRim, boreBottom}));
        // The floor is a ring facing back out of the hole: the bore's circle outside, the drill's
        // inside.
        body.Plane(h.id + ".floor", -in, boreBottom, {Circle(drillTop, in, h.radius)});
    }
    else
        topRim = Circle(h.centre, in, h.radius);
    lateral.push_back(body.Cylinder(
        h.id + ".wall", drillTop, in, h.radius, 2 * kPi * h.radius * (bottom - drillTop).length(),
        {Circle(drillTop, in, h.radius), Circle(bottom, in, h.radius)}));
    // The top face gets the widened rim, the bottom face always the drilled radius.
    body.AddInnerLoop(h.top, topRim);
    body.AddInnerLoop(h.bottom, Circle(bottom, in, h.radius));
    return lateral;
}
} // namespace qelvane::test
