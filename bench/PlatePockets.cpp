/*
 * Cuts square pockets into an already parsed plate by editing its JSON in place. For every fourth
 * hole, from the first, it adds the pocket's edges, an inner loop on the top face, a floor, four
 * walls and a feature, then links the hole's feature to the pocket. Names built from the hole's
 * index tie these pieces together, so a second call on the same part would repeat them. The count
 * has to be the one the plate was made with, since positions and feature indices both follow from
 * it.
 */
#include "PlatePockets.h"

#include <cmath>
#include <string>

namespace qelvane::bench
{
namespace
{
using nlohmann::json;

constexpr double kPitch = 0.01;
constexpr double kDepth = 0.003;
// The pocket's square, from the hole's centre, clear of the widest hole (2 mm).
constexpr double kNear = 0.0025;
// Less than half the pitch, so a pocket stops 0.0005 short of the edge of its hole's grid cell.
constexpr double kFar = 0.0045;

json Line(const std::string& id, double x0, double y0, double z0, double x1, double y1, double z1)
{
    return {{"id", id},
            {"curve", {{"kind", "line"}, {"start", {x0, y0, z0}}, {"end", {x1, y1, z1}}}}};
}

json Reversed(const std::string& edge)
{
    return {{"edge", edge}, {"reversed", true}};
}

json Plane(const std::string& id, double area, json point, json normal, json loops)
{
    return {{"id", id},
            {"area", area},
            {"surface", {{"kind", "plane"}, {"point", point}, {"normal", normal}}},
            {"loops", loops}};
}
} // namespace

void AddPockets(json& part, int holes)
{
    // These references outlast the push_backs below, which may move an array's elements but not
    // the array object itself.
    json& body = part["bodies"][0];
    json& edges = body["edges"];
    json& faces = body["faces"];
    json& features = body["recognition"]["machining"]["features"];
    // By index: the faces added move the list.
    std::size_t top = 0;
    // The part must have a face with the id "top": finding it is what ends the search.
    while (faces[top]["id"] != "top")
        ++top;
    const double t = faces[top]["surface"]["point"][2].get<double>();
    const double z = t - kDepth;
    const double side = kFar - kNear;
    const int rows = static_cast<int>(std::ceil(std::sqrt(holes)));
    for (int i = 0; i < holes; i += 4)
    {
        // With 10 holes there are 4 rows, so hole 4 is in column 0, row 1, and its pocket spans x
        // 0.0075 to 0.0095 and y 0.0175 to 0.0195.
        const double x0 = (i % rows + 0.5) * kPitch + kNear, x1 = x0 + side;
        const double y0 = (i / rows + 0.5) * kPitch + kNear, y1 = y0 + side;
        const std::string n = "pk" + std::to_string(i);
        const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int k = 0; k < 4; ++k)
        {
            const double* a = corners[k];
            const double* b = corners[(k + 1) % 4];
            const std::string c = std::to_string(k);
            // Corner k starts top edge k, floor edge k and upright k, so wall k stands between
            // uprights k and k + 1, with 3 wrapping round to 0.
            edges.push_back(Line(n + ".t" + c, a[0], a[1], t, b[0], b[1], t));
            edges.push_back(Line(n + ".f" + c, a[0], a[1], z, b[0], b[1], z));
            edges.push_back(Line(n + ".v" + c, a[0], a[1], z, a[0], a[1], t));
        }
        faces[top]["loops"].push_back({{"kind", "inner"},
                                       {"coedges",
                                        {Reversed(n + ".t3"), Reversed(n + ".t2"),
                                         Reversed(n + ".t1"), Reversed(n + ".t0")}}});
        json pocketFaces = json::array();
        faces.push_back(Plane(
            n + ".floor", side * side, {0, 0, z}, {0, 0, 1},
            {{{"kind", "outer"}, {"coedges", {n + ".f0", n + ".f1", n + ".f2", n + ".f3"}}}}));
        pocketFaces.push_back(n + ".floor");
        // Each wall faces into the pocket.
        const double normals[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        for (int k = 0; k < 4; ++k)
        {
            const std::string c = std::to_string(k), next = std::to_string((k + 1) % 4);
            const std::string wall = n + ".w" + c;
            faces.push_back(Plane(wall, side * kDepth, {corners[k][0], corners[k][1], z},
                                  {normals[k][0], normals[k][1], 0},
                                  {{{"kind", "outer"},
                                    {"coedges",
                                     {n + ".f" + c, n + ".v" + next, Reversed(n + ".t" + c),
                                      Reversed(n + ".v" + c)}}}}));
            pocketFaces.push_back(wall);
        }
        const json outline = {{"kind", "outer"},
                              {"coedges",
                               {{{"kind", "line"}, {"start", {x0, y0, t}}, {"end", {x1, y0, t}}},
                                {{"kind", "line"}, {"start", {x1, y0, t}}, {"end", {x1, y1, t}}},
                                {{"kind", "line"}, {"start", {x1, y1, t}}, {"end", {x0, y1, t}}},
                                {{"kind", "line"}, {"start", {x0, y1, t}}, {"end", {x0, y0, t}}}}}};
        features.push_back({{"type", 7},
                            {"id", n},
                            {"faces", pocketFaces},
                            {"axis", {0, 0, -1}},
                            {"endType", 1},
                            {"maxDepth", kDepth},
                            {"topProfile", {{"normal", {0, 0, 1}}, {"loops", {outline}}}}});
        // Pockets are appended behind the existing features, so index i is undisturbed; it relies
        // on hole i's feature being the i-th in the list.
        features[static_cast<std::size_t>(i)]["interacting"] = {n};
    }
    // The division rounds up to match the loop: 10 holes get pockets at 0, 4 and 8, and 13 / 4 is
    // 3.
    faces[top]["area"] = faces[top]["area"].get<double>() - side * side * ((holes + 3) / 4);
}
} // namespace qelvane::bench
