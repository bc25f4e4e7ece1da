/*
 * Builds the JSON text of a square sheet whose side follows from the number of holes. One pass
 * over the holes adds circles and inner loops to the PlateFrame, wall and sink faces to one list
 * and a record per hole to another, while the areas of the sheet's top and bottom shrink. The
 * frame's faces and the plate's record come after that pass, because they need the finished areas
 * and the full list of children.
 */
#include "PerforatedSheet.h"

#include "PlateFrame.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace
{
using nlohmann::json;
using qelvane::test::PlateFrame;
using qelvane::test::ReversedCoedge;

constexpr double kPitch = 0.01;
constexpr double kThickness = 0.001;
constexpr double kRadii[] = {0.001, 0.002, 0.001};
// Has to exceed the 0.001 radius of the hole below it, by less than the sheet is thick: at 45
// degrees the sink is as deep as the radii differ, 0.0003, which leaves 0.0007 of straight wall.
constexpr double kSinkRadius = 0.0013;
constexpr double kSinkHalfAngle = std::numbers::pi / 4;

json Circle(const std::string& id, double x, double y, double z, double r)
{
    return {{"id", id},
            {"curve",
             {{"kind", "circle"}, {"centre", {x, y, z}}, {"normal", {0, 0, 1}}, {"radius", r}}}};
}
} // namespace

std::string PerforatedSheetPart(int holes)
{
    // Rounded up so that the grid holds every hole: 10 holes give 4 rows and a side of 0.04, and
    // hole 5 lands in column 1, row 1, with its centre at (0.015, 0.015).
    const int rows = static_cast<int>(std::ceil(std::sqrt(holes)));
    const double s = rows * kPitch, t = kThickness;
    PlateFrame plate(s, t);
    json faces = json::array();
    json records = json::array();
    json children = json::array();
    double topArea = s * s, bottomArea = s * s;
    for (int i = 0; i < holes; ++i)
    {
        const double x = (i % rows + 0.5) * kPitch, y = (i / rows + 0.5) * kPitch;
        const double r = kRadii[i % 3];
        const bool countersunk = i % 3 == 2;
        const std::string n = std::to_string(i);
        const std::string top = "top" + n, bottom = "bottom" + n, wall = "hole" + n;
        // The drilled wall runs from the bottom face up to the countersink, or to the top.
        const double sinkDepth = countersunk ? (kSinkRadius - r) / std::tan(kSinkHalfAngle) : 0.0;
        const double wallTop = t - sinkDepth;
        // A plain wall shares its upper circle with the sheet's top face; under a sink it ends at
        // a separate circle, shared with the sink.
        const std::string wallTopEdge = countersunk ? "mid" + n : top;
        plate.edges.push_back(Circle(top, x, y, t, countersunk ? kSinkRadius : r));
        plate.edges.push_back(Circle(bottom, x, y, 0.0, r));
        json lateral = json::array();
        if (countersunk)
        {
            plate.edges.push_back(Circle(wallTopEdge, x, y, wallTop, r));
            // Length along the cone, 0.0003 / sin 45 = 0.000424, for the frustum area pi * (R + r)
            // * slant.
            const double slant = (kSinkRadius - r) / std::sin(kSinkHalfAngle);
            faces.push_back({{"id", "sink" + n},
                             {"area", std::numbers::pi * (kSinkRadius + r) * slant},
                             {"surface",
                              {{"kind", "cone"},
                               {"point", {x, y, t}},
                               {"axis", {0, 0, -1}},
                               {"radius", kSinkRadius},
                               {"halfAngle", kSinkHalfAngle}}},
                             {"loops",
                              {{{"kind", "outer"}, {"coedges", {top}}},
                               {{"kind", "outer"}, {"coedges", {ReversedCoedge(wallTopEdge)}}}}}});
            lateral.push_back("sink" + n);
        }
        // Each circle bounds two faces, in opposite directions: the top one is reversed here and
        // forward in the wall or sink, the bottom one forward here and reversed in the wall.
        plate.topLoops.push_back({{"kind", "inner"}, {"coedges", {ReversedCoedge(top)}}});
        plate.bottomLoops.push_back({{"kind", "inner"}, {"coedges", {bottom}}});
        faces.push_back(
            {{"id", wall},
             {"area", 2 * std::numbers::pi * r * wallTop},
             {"surface",
              {{"kind", "cylinder"}, {"point", {x, y, 0}}, {"axis", {0, 0, 1}}, {"radius", r}}},
             {"loops",
              {{{"kind", "outer"}, {"coedges", {wallTopEdge}}},
               {{"kind", "outer"}, {"coedges", {ReversedCoedge(bottom)}}}}}});
        lateral.push_back(wall);
        records.push_back({{"id", "h" + n},
                           {"type", countersunk ? 41 : 34},
                           {"lateral", lateral},
                           {"start", "top"},
                           {"end", "bottom"},
                           {"supports", {"plate"}}});
        children.push_back("h" + n);
        // The top loses the full mouth of a sink, the bottom only the drilled radius.
        topArea -= std::numbers::pi * std::pow(countersunk ? kSinkRadius : r, 2);
        bottomArea -= std::numbers::pi * r * r;
    }
    plate.addFaces(faces, topArea, bottomArea);
    // Inserted last, though in front: the record copies children, which must name every hole by
    // now.
    records.insert(records.begin(), json{{"id", "plate"},
                                         {"type", 3},
                                         {"top", {"top"}},
                                         {"bottom", {"bottom"}},
                                         {"lateral", {"front", "right", "back", "left"}},
                                         {"children", children}});
    const json part = {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
                       {"features", {{{"type", "SMBaseFlange"}}}},
                       {"bodies",
                        {{{"edges", plate.edges},
                          {"faces", faces},
                          {"recognition", {{"sheetMetal", {{"features", records}}}}}}}}};
    return part.dump();
}
