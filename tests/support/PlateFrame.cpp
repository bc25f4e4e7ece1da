/*
 * Lays out a square plate as edges, loops and faces that refer to each other by id. The
 * constructor makes the twelve edges and the outer loops of top and bottom; a caller may then
 * append edges and hole loops, and addFaces copies the loops into the finished faces. Holes
 * therefore go in before addFaces, and the areas passed to it must already allow for them.
 */
#include "PlateFrame.h"

namespace qelvane::test
{
namespace
{
using nlohmann::json;

json Line(const std::string& id, json start, json end)
{
    return {{"id", id}, {"curve", {{"kind", "line"}, {"start", start}, {"end", end}}}};
}

json Plane(const char* id, json point, json normal, double area, json loops)
{
    return {{"id", id},
            {"area", area},
            {"surface", {{"kind", "plane"}, {"point", point}, {"normal", normal}}},
            {"loops", loops}};
}
} // namespace

json ReversedCoedge(const std::string& edge)
{
    return {{"edge", edge}, {"reversed", true}};
}

PlateFrame::PlateFrame(double side, double thickness) : side(side), thickness(thickness)
{
    const double s = side, t = thickness;
    // The b and t edges run counter-clockwise seen from above, at heights 0 and t, and the v edges
    // run upwards; number 1 of each starts at x 0, y 0.
    edges = {Line("b1", {0, 0, 0}, {s, 0, 0}), Line("b2", {s, 0, 0}, {s, s, 0}),
             Line("b3", {s, s, 0}, {0, s, 0}), Line("b4", {0, s, 0}, {0, 0, 0}),
             Line("t1", {0, 0, t}, {s, 0, t}), Line("t2", {s, 0, t}, {s, s, t}),
             Line("t3", {s, s, t}, {0, s, t}), Line("t4", {0, s, t}, {0, 0, t}),
             Line("v1", {0, 0, 0}, {0, 0, t}), Line("v2", {s, 0, 0}, {s, 0, t}),
             Line("v3", {s, s, 0}, {s, s, t}), Line("v4", {0, s, 0}, {0, s, t})};
    topLoops = {{{"kind", "outer"}, {"coedges", {"t1", "t2", "t3", "t4"}}}};
    // Seen from below the order turns round: b4 reversed goes from (0, 0) to (0, s), where b3
    // reversed starts.
    bottomLoops = {{{"kind", "outer"},
                    {"coedges",
                     {ReversedCoedge("b4"), ReversedCoedge("b3"), ReversedCoedge("b2"),
                      ReversedCoedge("b1")}}}};
}

void PlateFrame::addFaces(json& faces, double topArea, double bottomArea) const
{
    const double s = side, t = thickness;
    faces.push_back(Plane("top", {0, 0, t}, {0, 0, 1}, topArea, topLoops));
    faces.push_back(Plane("bottom", {0, 0, 0}, {0, 0, -1}, bottomArea, bottomLoops));
    // The loops go along the bottom, up, back along the top and down. Together with the plain top
    // and bottom loops they use each of the twelve edges once in either direction.
    const struct
    {
        const char* id;
        json point, normal;
        json coedges;
    } sides[] = {
        {"front", {0, 0, 0}, {0, -1, 0}, {"b1", "v2", ReversedCoedge("t1"), ReversedCoedge("v1")}},
        {"right", {s, 0, 0}, {1, 0, 0}, {"b2", "v3", ReversedCoedge("t2"), ReversedCoedge("v2")}},
        {"back", {0, s, 0}, {0, 1, 0}, {"b3", "v4", ReversedCoedge("t3"), ReversedCoedge("v3")}},
        {"left", {0, 0, 0}, {-1, 0, 0}, {"b4", "v1", ReversedCoedge("t4"), ReversedCoedge("v4")}},
    };
    for (const auto& plateSide : sides)
        faces.push_back(Plane(plateSide.id, plateSide.point, plateSide.normal, s * t,
                              {{{"kind", "outer"}, {"coedges", plateSide.coedges}}}));
}
} // namespace qelvane::test
