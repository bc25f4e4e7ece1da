/*
 * Builds a C-shaped milled part with two pockets in its base, together with the recognition
 * records that describe them. MilledFrame sweeps the frame's section into the body, then makes
 * each pocket by adding a hole to the base's top face and lining it with a floor and walls. Pieces
 * that pass through the same points get the same edge from BodyBuilder, so a pocket's hole, floor
 * and walls must agree on corners and heights. The records repeat the face ids and outlines and
 * have to change along with the geometry.
 */
#include "MilledParts.h"

#include "PartBuilder.h"
#include "SolidShapes.h"

namespace qelvane::test
{
namespace
{
using nlohmann::json;

const Vec kUp{0, 0, 1};

// A rectangle at height z with corners of radius r (sharp when 0), counter-clockwise seen from
// above, starting on its +x side.
LoopPath RoundedRectangle(double x0, double y0, double x1, double y1, double z, double r)
{
    // For 3, 10, 17, 30 and r 2 the path leaves (17, 12), turns about (15, 28) into (15, 30) and
    // ends at (17, 12) again. r has to stay under half the shorter side, or straight sides vanish
    // or turn back.
    LoopPath path{Mm(x1, y0 + r, z), {}};
    auto line = [&](double x, double y) { path.steps.push_back(LoopStep::Line(Mm(x, y, z))); };
    auto arc = [&](double x, double y, double cx, double cy)
    {
        // With r 0 the lines already meet in the corners, and an arc ending where it starts would
        // count as a full circle.
        if (r > 0.0)
            path.steps.push_back(LoopStep::Arc(Mm(x, y, z), Mm(cx, cy, z), kUp));
    };
    line(x1, y1 - r);
    arc(x1 - r, y1, x1 - r, y1 - r);
    line(x0 + r, y1);
    arc(x0, y1 - r, x0 + r, y1 - r);
    line(x0, y0 + r);
    arc(x0 + r, y0, x0 + r, y0 + r);
    line(x1 - r, y0);
    arc(x1, y0 + r, x1 - r, y0 + r);
    return path;
}

// A vertical wall from (ax, ay) to (bx, by) between the heights z0 and z1.
void Wall(BodyBuilder& body, const std::string& id, Vec normal, double ax, double ay, double bx,
          double by, double z0, double z1)
{
    // For a pocket, the lower edge is shared with the floor and the upper one with the hole in
    // base.top.
    body.Plane(id, normal,
               {Mm(ax, ay, z0),
                {LoopStep::Line(Mm(bx, by, z0)), LoopStep::Line(Mm(bx, by, z1)),
                 LoopStep::Line(Mm(ax, ay, z1)), LoopStep::Line(Mm(ax, ay, z0))}});
}

// A quarter of a vertical cylinder about (cx, cy) from the point a to the point b
// (counter-clockwise seen from above) between the heights z0 and z1.
void Corner(BodyBuilder& body, const std::string& id, double cx, double cy, double r, double ax,
            double ay, double bx, double by, double z0, double z1)
{
    // A quarter of the circumference times the height, in square metres: r 2 from z 5 to 20 gives
    // 1.5708 x 0.002 x 0.015, about 4.7e-5.
    const double area = 3.14159265358979 / 2.0 * r * 1e-3 * (z1 - z0) * 1e-3;
    // The top arc runs back from b to a, so it turns about -kUp; about kUp it would sweep the
    // other three quarters and not match the hole's edge.
    body.Cylinder(
        id, Mm(cx, cy, 0), kUp, r * 1e-3, area,
        {{Mm(ax, ay, z0),
          {LoopStep::Arc(Mm(bx, by, z0), Mm(cx, cy, z0), kUp), LoopStep::Line(Mm(bx, by, z1)),
           LoopStep::Arc(Mm(ax, ay, z1), Mm(cx, cy, z1), -kUp), LoopStep::Line(Mm(ax, ay, z0))}}});
}

// A pocket outline for the records. Its coedges carry their own points, centre and radius instead
// of naming shared edges, so the body is not touched.
json Rectangle(double x0, double y0, double x1, double y1, double z, double r)
{
    const LoopPath path = RoundedRectangle(x0, y0, x1, y1, z, r);
    json coedges = json::array();
    Vec from = path.start;
    for (const LoopStep& step : path.steps)
    {
        if (step.arc)
            coedges.push_back({{"kind", "arc"},
                               {"centre", step.centre.json()},
                               {"normal", step.normal.json()},
                               {"radius", (from - step.centre).length()},
                               {"start", from.json()},
                               {"end", step.to.json()}});
        else
            coedges.push_back({{"kind", "line"}, {"start", from.json()}, {"end", step.to.json()}});
        from = step.to;
    }
    return {{"normal", kUp.json()}, {"loops", {{{"kind", "outer"}, {"coedges", coedges}}}}};
}
} // namespace

json MilledFrame()
{
    PartBuilder part;
    BodyBuilder& body = part.AddBody();
    // The frame's section in the x-z plane, swept from y 60 to y 0.
    Profile frame{Mm(0, 60, 0), {1, 0, 0}, {0, 0, 1},   0.0,         0.0,
                  {},           0.06,      "side.back", "side.front"};
    // Steps give their end points as x and z in metres and finish at (0, 0). The names serve as
    // face ids further down: base.top takes the pockets, arm.top and arm.round go into a record.
    frame.steps = {
        ProfileStep::Line("bottom", 0.08, 0.0),
        ProfileStep::Line("column.back", 0.08, 0.045),
        ProfileStep::Arc("arm.round", 0.075, 0.05, 0.075, 0.045, true),
        ProfileStep::Line("arm.top", 0.02, 0.05),
        ProfileStep::Line("arm.end", 0.02, 0.04),
        ProfileStep::Line("arm.under", 0.07, 0.04),
        ProfileStep::Line("column.face", 0.07, 0.02),
        ProfileStep::Line("base.top", 0.0, 0.02),
        ProfileStep::Line("base.end", 0.0, 0.0),
    };
    // This comes before the pockets because AddInnerLoop looks up base.top by its id and does
    // nothing when there is no such face.
    Sweep(body, frame);

    // The deep pocket, x 3..17, y 10..30, floor at z 5, corners of radius 2.
    body.AddInnerLoop("base.top", RoundedRectangle(3, 10, 17, 30, 20, 2));
    body.Plane("deep.floor", kUp, RoundedRectangle(3, 10, 17, 30, 5, 2));
    Wall(body, "deep.wall.x0", {1, 0, 0}, 3, 28, 3, 12, 5, 20);
    Wall(body, "deep.wall.x1", {-1, 0, 0}, 17, 12, 17, 28, 5, 20);
    Wall(body, "deep.wall.y0", {0, 1, 0}, 5, 10, 15, 10, 5, 20);
    Wall(body, "deep.wall.y1", {0, -1, 0}, 15, 30, 5, 30, 5, 20);
    // The corners repeat the arcs of RoundedRectangle: centre, radius, then the arc's start and
    // end.
    Corner(body, "deep.corner.1", 15, 28, 2, 17, 28, 15, 30, 5, 20);
    Corner(body, "deep.corner.2", 5, 28, 2, 5, 30, 3, 28, 5, 20);
    Corner(body, "deep.corner.3", 5, 12, 2, 3, 12, 5, 10, 5, 20);
    Corner(body, "deep.corner.4", 15, 12, 2, 15, 10, 17, 12, 5, 20);

    // The covered pocket, x 30..50, y 20..40, floor at z 15, under the arm.
    body.AddInnerLoop("base.top", RoundedRectangle(30, 20, 50, 40, 20, 0));
    body.Plane("covered.floor", kUp, RoundedRectangle(30, 20, 50, 40, 15, 0));
    Wall(body, "covered.wall.x0", {1, 0, 0}, 30, 40, 30, 20, 15, 20);
    Wall(body, "covered.wall.x1", {-1, 0, 0}, 50, 20, 50, 40, 15, 20);
    Wall(body, "covered.wall.y0", {0, 1, 0}, 30, 20, 50, 20, 15, 20);
    Wall(body, "covered.wall.y1", {0, -1, 0}, 50, 40, 30, 40, 15, 20);

    const json deepFaces = {"deep.floor",    "deep.wall.x0",  "deep.wall.x1",
                            "deep.wall.y0",  "deep.wall.y1",  "deep.corner.1",
                            "deep.corner.2", "deep.corner.3", "deep.corner.4"};
    const json coveredFaces = {"covered.floor", "covered.wall.x0", "covered.wall.x1",
                               "covered.wall.y0", "covered.wall.y1"};
    const json down = {0, 0, -1};
    // maxDepth is the drop from base.top to the pocket floor in metres: 20 - 5 gives 0.015 and 20
    // - 15 gives 0.005.
    body.Recognition("machining") = {{"features",
                                      {{{"type", 7},
                                        {"faces", deepFaces},
                                        {"axis", down},
                                        {"endType", 1},
                                        {"maxDepth", 0.015},
                                        {"shellFaces", deepFaces},
                                        {"topProfile", Rectangle(3, 10, 17, 30, 20, 2)},
                                        {"bottomProfile", Rectangle(3, 10, 17, 30, 5, 2)}},
                                       {{"type", 7},
                                        {"faces", coveredFaces},
                                        {"axis", down},
                                        {"endType", 1},
                                        {"maxDepth", 0.005},
                                        {"topProfile", Rectangle(30, 20, 50, 40, 20, 0)},
                                        {"bottomProfile", Rectangle(30, 20, 50, 40, 15, 0)}},
                                       {{"type", 4},
                                        {"faces", {"arm.top", "arm.round"}},
                                        {"axis", down},
                                        {"topFillets",
                                         {{{"type", 9},
                                           {"faces", {"arm.round"}},
                                           {"geomType", 1},
                                           {"angleType", 2},
                                           {"parameters", {0.005}}}}}}}}};
    return part.Json();
}
} // namespace qelvane::test
