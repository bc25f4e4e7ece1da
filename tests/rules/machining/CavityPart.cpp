/*
 * Builds the fixed cavity geometry as JSON and hands it, with the test's feature records, to the
 * base class that opens and recognises it. Small helpers turn corner points and circles into
 * loops, from which Part assembles the faces of a single body. The two free functions at the end
 * write members for those feature records, converting millimetres to metres.
 */
#include "CavityPart.h"

#include <PartBuilder.h>

#include <numbers>
#include <stdexcept>

using nlohmann::json;
using qelvane::test::BodyBuilder;
using qelvane::test::LoopPath;
using qelvane::test::LoopStep;
using qelvane::test::Mm;
using qelvane::test::PartBuilder;
using qelvane::test::Vec;

namespace
{
constexpr double kHoleRadius = 0.002;

// Joins the corners in order and closes the loop with a line back to the first, so four corners
// give four steps. At least one corner is required, since front() is read unconditionally.
LoopPath Path(std::vector<Vec> corners)
{
    LoopPath path{corners.front(), {}};
    for (std::size_t i = 1; i < corners.size(); ++i)
        path.steps.push_back(LoopStep::Line(corners[i]));
    path.steps.push_back(LoopStep::Line(corners.front()));
    return path;
}

// With x0 < x1 and y0 < y1 the corners run counterclockwise seen from +z, matching the upward
// normal of the floors.
LoopPath Flat(double x0, double y0, double x1, double y1, double z)
{
    return Path({Mm(x0, y0, z), Mm(x1, y0, z), Mm(x1, y1, z), Mm(x0, y1, z)});
}

// A full circle about `normal` starting at `start`.
LoopPath Circle(Vec centre, Vec start, Vec normal)
{
    return LoopPath{start, {LoopStep::Arc(start, centre, normal)}};
}

// A hole wall of radius 2 mm from `from` to `to` (centres of its rims), whose rims start at
// centre + offset.
void HoleWall(BodyBuilder& body, const std::string& id, Vec from, Vec to, Vec offset)
{
    // The two centres must differ, or there is no direction to normalise. The offset has to be
    // perpendicular to this axis and kHoleRadius long for the rims to start on the wall.
    const Vec axis = (to - from).unit();
    body.Cylinder(id, from, axis, kHoleRadius,
                  2 * std::numbers::pi * kHoleRadius * (to - from).length(),
                  {Circle(from, from + offset, axis), Circle(to, to + offset, axis)});
}

json Part(const std::vector<json>& features)
{
    PartBuilder part;
    BodyBuilder& body = part.AddBody();
    const Vec up{0, 0, 1};
    const Vec alongX{1, 0, 0};
    const Vec rise = Mm(0, 0, 2);
    // These inner circles repeat the upper rims of floor.hole and through.hole, centre and start
    // point alike; moving a hole means changing both places.
    body.Plane(
        "p.floor", up, Flat(0, -10, 20, 10, 25),
        {Circle(Mm(10, 0, 25), Mm(12, 0, 25), up), Circle(Mm(15, 5, 25), Mm(17, 5, 25), up)});
    body.Plane("p.wx0", alongX,
               Path({Mm(0, -10, 25), Mm(0, 10, 25), Mm(0, 10, 40), Mm(0, -10, 40)}),
               {Circle(Mm(0, 0, 30), Mm(0, 0, 32), alongX)});
    body.Plane("p.wx1", -alongX,
               Path({Mm(20, 10, 25), Mm(20, -10, 25), Mm(20, -10, 40), Mm(20, 10, 40)}),
               {Circle(Mm(20, 0, 30), Mm(20, 0, 32), alongX)});
    body.Plane("p.wy0", {0, 1, 0},
               Path({Mm(20, -10, 25), Mm(0, -10, 25), Mm(0, -10, 40), Mm(20, -10, 40)}));
    body.Plane("p.wy1", {0, -1, 0},
               Path({Mm(0, 10, 25), Mm(20, 10, 25), Mm(20, 10, 40), Mm(0, 10, 40)}));
    body.Plane("q.floor", up, Flat(40, -10, 60, 10, 25));
    body.Plane("r.floor", up, Flat(70, -10, 90, 10, 25));
    HoleWall(body, "cross.a", Mm(-10, 0, 30), Mm(0, 0, 30), rise);
    HoleWall(body, "cross.b", Mm(20, 0, 30), Mm(30, 0, 30), rise);
    HoleWall(body, "floor.hole", Mm(10, 0, 25), Mm(10, 0, 10), Mm(2, 0, 0));
    HoleWall(body, "through.hole", Mm(15, 5, 25), Mm(15, 5, 10), Mm(2, 0, 0));
    HoleWall(body, "touch.hole", Mm(-2, -10, 40), Mm(-2, -10, 20), Mm(2, 0, 0));
    HoleWall(body, "far.hole", Mm(-30, 0, 40), Mm(-30, 0, 10), Mm(2, 0, 0));
    body.Recognition("machining") = {{"features", features}};
    return part.Json();
}
} // namespace

CavityPart::CavityPart(const std::vector<json>& features) : RecognisedMachiningPart(Part(features))
{
}

json TopProfile(double x0, double y0, double x1, double y1)
{
    const double z = 0.04;
    // The corners must be in metres before the lambda is called, because it scales nothing itself
    // and z is already in metres. An x1 of 20 becomes 0.02.
    x0 /= 1000;
    y0 /= 1000;
    x1 /= 1000;
    y1 /= 1000;
    const auto line = [z](double ax, double ay, double bx, double by) {
        return json{{"kind", "line"}, {"start", {ax, ay, z}}, {"end", {bx, by, z}}};
    };
    return {{"normal", {0, 0, 1}},
            {"loops",
             {{{"kind", "outer"},
               {"coedges",
                {line(x0, y0, x1, y0), line(x1, y0, x1, y1), line(x1, y1, x0, y1),
                 line(x0, y1, x0, y0)}}}}}};
}

json At(double x, double y, double z)
{
    return {x / 1000, y / 1000, z / 1000};
}
