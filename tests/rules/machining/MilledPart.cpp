/*
 * Builds the JSON description of one test part: a single body of named faces, with the feature
 * records to be recognised on it. Tests compose those records with Milled, Profile and
 * RectangleLoop, and the MilledPart constructor passes them through Part to its base class.
 * Records refer to faces by name, so a name given to Milled has to match one that Part adds. Face
 * corners are written in millimetres through Mm, whereas radii and profile coordinates are in
 * metres.
 */
#include "MilledPart.h"

#include <PartBuilder.h>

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
// Closes the loop itself: four corners give three lines to the later corners and a fourth back to
// the first. The list must not be empty, since front() is read unconditionally.
LoopPath Path(std::vector<Vec> corners)
{
    LoopPath path{corners.front(), {}};
    for (std::size_t i = 1; i < corners.size(); ++i)
        path.steps.push_back(LoopStep::Line(corners[i]));
    path.steps.push_back(LoopStep::Line(corners.front()));
    return path;
}

// A rectangle at height z, counter-clockwise seen from +z.
LoopPath Flat(double x0, double y0, double x1, double y1, double z)
{
    // The winding holds only while x0 < x1 and y0 < y1; swapping one pair reverses it.
    return Path({Mm(x0, y0, z), Mm(x1, y0, z), Mm(x1, y1, z), Mm(x0, y1, z)});
}

json Part(const std::vector<json>& features, const MilledLayout& layout)
{
    PartBuilder part;
    BodyBuilder& body = part.AddBody();
    const Vec up{0, 0, 1};
    // The pocket floor lies at z 25 and its wall rises to z 40, so the pocket is 15 mm deep.
    body.Plane("open.floor", up, Flat(-40, -10, -20, 10, 25));
    body.Plane("open.wall", {1, 0, 0},
               Path({Mm(-40, -10, 25), Mm(-40, 10, 25), Mm(-40, 10, 40), Mm(-40, -10, 40)}));
    body.Plane("open.rim", up, Flat(-50, -10, -40, 10, 40));
    body.Plane("open.floor2", up, Flat(-20, -10, -15, 10, 25));
    body.Plane("open.corner", up, Flat(-45, -15, -40, -10, 25));
    body.Plane("covered.floor", up, Flat(0, -10, 20, 10, 25));
    const Vec seam = Mm(40, 0, 0);
    // Each arc ends where it starts, at x 40, which is the centre x 35 plus the 5 mm radius, so
    // the two loops are full circles at z 0 and z 40.
    body.Cylinder("hole.wall", Mm(35, 0, 0), up, 0.005, 0.001,
                  {LoopPath{seam, {LoopStep::Arc(seam, Mm(35, 0, 0), up)}},
                   LoopPath{Mm(40, 0, 40), {LoopStep::Arc(Mm(40, 0, 40), Mm(35, 0, 40), up)}}});
    // Fillet faces across the axis of the features, off to the side at y -30 mm.
    const Vec alongX{1, 0, 0}, alongY{0, 1, 0};
    body.Cylinder(
        "fillet.x", Mm(0, -30, 40), alongX, 0.003, 0.001,
        {LoopPath{Mm(-10, -30, 43), {LoopStep::Arc(Mm(-10, -30, 43), Mm(-10, -30, 40), alongX)}},
         LoopPath{Mm(10, -30, 43), {LoopStep::Arc(Mm(10, -30, 43), Mm(10, -30, 40), alongX)}}});
    body.Cylinder(
        "fillet.y", Mm(-30, -30, 40), alongY, 0.003, 0.001,
        {LoopPath{Mm(-30, -40, 43), {LoopStep::Arc(Mm(-30, -40, 43), Mm(-30, -40, 40), alongY)}},
         LoopPath{Mm(-30, -20, 43), {LoopStep::Arc(Mm(-30, -20, 43), Mm(-30, -20, 40), alongY)}}});
    // The second loop cuts out the island's 10 mm square footprint, leaving a floor ring 3 mm wide
    // around it.
    body.Plane("slot.floor", up, Flat(57, 37, 73, 53, 25), {Flat(60, 40, 70, 50, 25)});
    body.Plane("island.px", {1, 0, 0},
               Path({Mm(70, 40, 25), Mm(70, 50, 25), Mm(70, 50, 40), Mm(70, 40, 40)}));
    body.Plane("island.py", {0, 1, 0},
               Path({Mm(70, 50, 25), Mm(60, 50, 25), Mm(60, 50, 40), Mm(70, 50, 40)}));
    body.Plane("island.nx", {-1, 0, 0},
               Path({Mm(60, 50, 25), Mm(60, 40, 25), Mm(60, 40, 40), Mm(60, 50, 40)}));
    body.Plane("island.ny", {0, -1, 0},
               Path({Mm(60, 40, 25), Mm(70, 40, 25), Mm(70, 40, 40), Mm(60, 40, 40)}));
    if (layout.slotWalls)
    {
        // The two walls stand at y 20 and y 70, each 20 mm from the island wall it faces.
        body.Plane("slot.left", {0, 1, 0},
                   Path({Mm(40, 20, 25), Mm(90, 20, 25), Mm(90, 20, 40), Mm(40, 20, 40)}));
        body.Plane("slot.right", {0, -1, 0},
                   Path({Mm(90, 70, 25), Mm(40, 70, 25), Mm(40, 70, 40), Mm(90, 70, 40)}));
    }
    // The four values are x0, y0, x1, y1 in millimetres; a list of another length, such as the
    // empty one, adds no roof. At z 60 it hangs 20 mm above the top of the hole.
    if (layout.roof.size() == 4)
        body.Plane("roof", {0, 0, -1},
                   Flat(layout.roof[0], layout.roof[1], layout.roof[2], layout.roof[3], 60));
    // Centred on the hole's axis at x 35, 20 mm below its lower end.
    if (layout.under)
        body.Plane("under", up, Flat(30, -5, 40, 5, -20));
    body.Recognition("machining") = {{"features", features}};
    return part.Json();
}
} // namespace

// Lists the sides counter-clockwise from the +x side, with an arc of radius r between neighbours.
// Keep r within half the shorter side, or the lines run backwards. For y from -0.01 to 0.01 and r
// 0.002, the first line runs from y -0.008 to 0.008.
json RectangleLoop(double x0, double y0, double x1, double y1, double z, double r, bool outer)
{
    const json normal = {0, 0, 1};
    auto point = [z](double x, double y) { return json{x, y, z}; };
    json coedges = json::array();
    auto line = [&](double ax, double ay, double bx, double by) {
        coedges.push_back({{"kind", "line"}, {"start", point(ax, ay)}, {"end", point(bx, by)}});
    };
    auto arc = [&](double cx, double cy, double ax, double ay, double bx, double by)
    {
        // With r 0 the start and end of each arc coincide, so the arcs are left out and the ring
        // has four coedges instead of eight.
        if (r > 0.0)
            coedges.push_back({{"kind", "arc"},
                               {"centre", point(cx, cy)},
                               {"normal", normal},
                               {"radius", r},
                               {"start", point(ax, ay)},
                               {"end", point(bx, by)}});
    };
    line(x1, y0 + r, x1, y1 - r);
    arc(x1 - r, y1 - r, x1, y1 - r, x1 - r, y1);
    line(x1 - r, y1, x0 + r, y1);
    arc(x0 + r, y1 - r, x0 + r, y1, x0, y1 - r);
    line(x0, y1 - r, x0, y0 + r);
    arc(x0 + r, y0 + r, x0, y0 + r, x0 + r, y0);
    line(x0 + r, y0, x1 - r, y0);
    arc(x1 - r, y0 + r, x1 - r, y0, x1, y0 + r);
    if (!outer)
    {
        // The same ring walked the other way: each coedge turned round, in reverse order.
        json reversed = json::array();
        for (auto it = coedges.rbegin(); it != coedges.rend(); ++it)
        {
            json coedge = *it;
            std::swap(coedge["start"], coedge["end"]);
            // With its ends swapped, an arc needs the opposite normal to stay the same quarter
            // circle; otherwise it would describe the remaining three quarters.
            if (coedge["kind"] == "arc")
                coedge["normal"] = {0, 0, -1};
            reversed.push_back(coedge);
        }
        coedges = reversed;
    }
    return {{"kind", outer ? "outer" : "inner"}, {"coedges", coedges}};
}

json Profile(std::vector<json> loops)
{
    return {{"normal", {0, 0, 1}}, {"loops", loops}};
}

json Milled(int type, std::vector<std::string> faces, const json& more)
{
    json record = {{"type", type}, {"faces", faces}, {"axis", {0, 0, -1}}};
    // Keys in more replace the defaults, so a record can override its axis. The check lets a null
    // value pass as nothing to add, where update would throw.
    if (more.is_object())
        record.update(more);
    return record;
}

MilledPart::MilledPart(const std::vector<json>& features, MilledLayout layout)
    : RecognisedMachiningPart(Part(features, layout))
{
}
