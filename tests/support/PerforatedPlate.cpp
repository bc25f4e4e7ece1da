#include "PerforatedPlate.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace qelvane::test
{
namespace
{
using nlohmann::json;

constexpr double kPitch = 0.01;
constexpr double kThickness = 0.008;
// Through holes of 2 mm (ratio 4, too deep) and 4 mm (ratio 2) in turn.
constexpr double kRadii[] = {0.001, 0.002};

json Line(const std::string& id, json start, json end)
{
    return {{"id", id}, {"curve", {{"kind", "line"}, {"start", start}, {"end", end}}}};
}

json Reversed(const std::string& edge)
{
    return {{"edge", edge}, {"reversed", true}};
}
} // namespace

std::string PerforatedPlatePart(int holes)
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
    json features = json::array();
    double holeArea = 0.0;
    for (int i = 0; i < holes; ++i)
    {
        const double x = (i % rows + 0.5) * kPitch, y = (i / rows + 0.5) * kPitch;
        const double r = kRadii[i % 2];
        const std::string n = std::to_string(i);
        const std::string top = "top" + n, bottom = "bottom" + n, wall = "hole" + n;
        for (const auto& [id, z] : {std::pair{top, t}, std::pair{bottom, 0.0}})
            edges.push_back({{"id", id},
                             {"curve",
                              {{"kind", "circle"},
                               {"centre", {x, y, z}},
                               {"normal", {0, 0, 1}},
                               {"radius", r}}}});
        topLoops.push_back({{"kind", "inner"}, {"coedges", {Reversed(top)}}});
        bottomLoops.push_back({{"kind", "inner"}, {"coedges", {bottom}}});
        faces.push_back(
            {{"id", wall},
             {"area", 2 * std::numbers::pi * r * t},
             {"surface",
              {{"kind", "cylinder"}, {"point", {x, y, 0}}, {"axis", {0, 0, 1}}, {"radius", r}}},
             {"loops",
              {{{"kind", "outer"}, {"coedges", {top}}},
               {{"kind", "outer"}, {"coedges", {Reversed(bottom)}}}}}});
        features.push_back({{"type", 14},
                            {"faces", {wall}},
                            {"axis", {0, 0, -1}},
                            {"holeDiameter", 2 * r},
                            {"depth", t},
                            {"start", {x, y, t}},
                            {"end", {x, y, 0}}});
        holeArea += std::numbers::pi * r * r;
    }
    const double plateArea = s * s - holeArea;
    faces.push_back({{"id", "top"},
                     {"area", plateArea},
                     {"surface", {{"kind", "plane"}, {"point", {0, 0, t}}, {"normal", {0, 0, 1}}}},
                     {"loops", topLoops}});
    faces.push_back({{"id", "bottom"},
                     {"area", plateArea},
                     {"surface", {{"kind", "plane"}, {"point", {0, 0, 0}}, {"normal", {0, 0, -1}}}},
                     {"loops", bottomLoops}});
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
        faces.push_back(
            {{"id", side.id},
             {"area", s * t},
             {"surface", {{"kind", "plane"}, {"point", side.point}, {"normal", side.normal}}},
             {"loops", {{{"kind", "outer"}, {"coedges", side.coedges}}}}});
    const json part = {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
                       {"bodies",
                        {{{"edges", edges},
                          {"faces", faces},
                          {"recognition", {{"machining", {{"features", features}}}}}}}}};
    return part.dump();
}
} // namespace qelvane::test
