#include "PerforatedSheet.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace
{
using nlohmann::json;

constexpr double kPitch = 0.01;
constexpr double kThickness = 0.001;
constexpr double kRadii[] = {0.001, 0.002, 0.001};
constexpr double kSinkRadius = 0.0013;
constexpr double kSinkHalfAngle = std::numbers::pi / 4;

json Line(const std::string& id, json start, json end)
{
    return {{"id", id}, {"curve", {{"kind", "line"}, {"start", start}, {"end", end}}}};
}

json Circle(const std::string& id, double x, double y, double z, double r)
{
    return {{"id", id},
            {"curve",
             {{"kind", "circle"}, {"centre", {x, y, z}}, {"normal", {0, 0, 1}}, {"radius", r}}}};
}

json Reversed(const std::string& edge)
{
    return {{"edge", edge}, {"reversed", true}};
}

json Plane(const char* id, json point, json normal, double area, json loops)
{
    return {{"id", id},
            {"area", area},
            {"surface", {{"kind", "plane"}, {"point", point}, {"normal", normal}}},
            {"loops", loops}};
}
} // namespace

std::string PerforatedSheetPart(int holes)
{
    const int rows = static_cast<int>(std::ceil(std::sqrt(holes)));
    const double s = rows * kPitch, t = kThickness;
    json edges = {Line("b1", {0, 0, 0}, {s, 0, 0}), Line("b2", {s, 0, 0}, {s, s, 0}),
                  Line("b3", {s, s, 0}, {0, s, 0}), Line("b4", {0, s, 0}, {0, 0, 0}),
                  Line("t1", {0, 0, t}, {s, 0, t}), Line("t2", {s, 0, t}, {s, s, t}),
                  Line("t3", {s, s, t}, {0, s, t}), Line("t4", {0, s, t}, {0, 0, t}),
                  Line("v1", {0, 0, 0}, {0, 0, t}), Line("v2", {s, 0, 0}, {s, 0, t}),
                  Line("v3", {s, s, 0}, {s, s, t}), Line("v4", {0, s, 0}, {0, s, t})};
    json topLoops = {{{"kind", "outer"}, {"coedges", {"t1", "t2", "t3", "t4"}}}};
    json bottomLoops = {
        {{"kind", "outer"},
         {"coedges", {Reversed("b4"), Reversed("b3"), Reversed("b2"), Reversed("b1")}}}};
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
        const std::string wallTopEdge = countersunk ? "mid" + n : top;
        edges.push_back(Circle(top, x, y, t, countersunk ? kSinkRadius : r));
        edges.push_back(Circle(bottom, x, y, 0.0, r));
        json lateral = json::array();
        if (countersunk)
        {
            edges.push_back(Circle(wallTopEdge, x, y, wallTop, r));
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
                               {{"kind", "outer"}, {"coedges", {Reversed(wallTopEdge)}}}}}});
            lateral.push_back("sink" + n);
        }
        topLoops.push_back({{"kind", "inner"}, {"coedges", {Reversed(top)}}});
        bottomLoops.push_back({{"kind", "inner"}, {"coedges", {bottom}}});
        faces.push_back(
            {{"id", wall},
             {"area", 2 * std::numbers::pi * r * wallTop},
             {"surface",
              {{"kind", "cylinder"}, {"point", {x, y, 0}}, {"axis", {0, 0, 1}}, {"radius", r}}},
             {"loops",
              {{{"kind", "outer"}, {"coedges", {wallTopEdge}}},
               {{"kind", "outer"}, {"coedges", {Reversed(bottom)}}}}}});
        lateral.push_back(wall);
        records.push_back({{"id", "h" + n},
                           {"type", countersunk ? 41 : 34},
                           {"lateral", lateral},
                           {"start", "top"},
                           {"end", "bottom"},
                           {"supports", {"plate"}}});
        children.push_back("h" + n);
        topArea -= std::numbers::pi * std::pow(countersunk ? kSinkRadius : r, 2);
        bottomArea -= std::numbers::pi * r * r;
    }
    faces.push_back(Plane("top", {0, 0, t}, {0, 0, 1}, topArea, topLoops));
    faces.push_back(Plane("bottom", {0, 0, 0}, {0, 0, -1}, bottomArea, bottomLoops));
    const struct
    {
        const char* id;
        json point, normal;
        json coedges;
    } sides[] = {
        {"front", {0, 0, 0}, {0, -1, 0}, {"b1", "v2", Reversed("t1"), Reversed("v1")}},
        {"right", {s, 0, 0}, {1, 0, 0}, {"b2", "v3", Reversed("t2"), Reversed("v2")}},
        {"back", {0, s, 0}, {0, 1, 0}, {"b3", "v4", Reversed("t3"), Reversed("v3")}},
        {"left", {0, 0, 0}, {-1, 0, 0}, {"b4", "v1", Reversed("t4"), Reversed("v4")}},
    };
    for (const auto& side : sides)
        faces.push_back(Plane(side.id, side.point, side.normal, s * t,
                              {{{"kind", "outer"}, {"coedges", side.coedges}}}));
    records.insert(records.begin(), json{{"id", "plate"},
                                         {"type", 3},
                                         {"top", {"top"}},
                                         {"bottom", {"bottom"}},
                                         {"lateral", {"front", "right", "back", "left"}},
                                         {"children", children}});
    const json part = {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
                       {"features", {{{"type", "SMBaseFlange"}}}},
                       {"bodies",
                        {{{"edges", edges},
                          {"faces", faces},
                          {"recognition", {{"sheetMetal", {{"features", records}}}}}}}}};
    return part.dump();
}
