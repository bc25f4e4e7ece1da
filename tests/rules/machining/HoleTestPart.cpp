/*
 * Describes a block as JSON and passes it to the base class, whose constructor receives the
 * finished description. Block makes the outline of the top and bottom faces from shared corner
 * points, adds loose faces without loops for records to name, and puts the caller's hole records
 * under the body's recognition data. Coordinates are in metres, so a half width of 0.05 gives a
 * side of 100 mm.
 */
#include "HoleTestPart.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace
{
using nlohmann::json;

constexpr double kHalfX = 0.05;
constexpr double kHalfZ = 0.025;

json Line(const std::string& id, json start, json end)
{
    return {{"id", id}, {"curve", {{"kind", "line"}, {"start", start}, {"end", end}}}};
}

json Plane(const std::string& id, json point, json normal)
{
    return {{"id", id},
            {"area", 0.001},
            {"surface", {{"kind", "plane"}, {"point", point}, {"normal", normal}}}};
}

json Block(const json& features, const json& featureTree)
{
    const double x = kHalfX;
    const double z = kHalfZ;
    json edges = json::array();
    json topLoop = json::array();
    json bottomLoop = json::array();
    // Anticlockwise seen from above, which suits the top face with its normal along +z.
    const double corners[4][2] = {{-x, -x}, {x, -x}, {x, x}, {-x, x}};
    for (int i = 0; i < 4; ++i)
    {
        const auto* a = corners[i];
        // The remainder closes the ring: edge 3 runs from corner 3 back to corner 0.
        const auto* b = corners[(i + 1) % 4];
        const std::string n = std::to_string(i);
        edges.push_back(Line("t" + n, {a[0], a[1], z}, {b[0], b[1], z}));
        edges.push_back(Line("b" + n, {a[0], a[1], -z}, {b[0], b[1], -z}));
        topLoop.push_back("t" + n);
        // Put in front and reversed, giving b3, b2, b1, b0 run backwards: one connected ring,
        // anticlockwise seen from below, as the normal along -z needs.
        bottomLoop.insert(bottomLoop.begin(), json{{"edge", "b" + n}, {"reversed", true}});
    }
    // In radians for sin and cos, which together give a normal of length 1.
    const double tilt = 10.0 * std::numbers::pi / 180.0;
    json top = Plane("top", {0, 0, z}, {0, 0, 1});
    top["loops"] = {{{"kind", "outer"}, {"coedges", topLoop}}};
    json bottom = Plane("bottom", {0, 0, -z}, {0, 0, -1});
    bottom["loops"] = {{{"kind", "outer"}, {"coedges", bottomLoop}}};
    const json faces = {
        top,
        bottom,
        Plane("side", {x, 0, 0}, {1, 0, 0}),
        Plane("tilted", {0, 0, 0}, {std::sin(tilt), 0, std::cos(tilt)}),
        Plane("floor", {0, 0, -0.01}, {0, 0, 1}),
        {{"id", "wall"},
         {"area", 0.001},
         {"surface",
          {{"kind", "cylinder"}, {"point", {0, 0, 0}}, {"axis", {0, 0, 1}}, {"radius", 0.005}}}},
        {{"id", "wall2"},
         {"area", 0.001},
         {"surface",
          {{"kind", "cylinder"}, {"point", {0.02, 0, 0}}, {"axis", {0, 0, 1}}, {"radius", 0.003}}}},
        {{"id", "cone"},
         {"area", 0.001},
         {"surface",
          {{"kind", "cone"},
           {"point", {0, 0, -0.01}},
           {"axis", {0, 0, 1}},
           {"radius", 0.0},
           {"halfAngle", 1.03}}}},
    };
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
            {"features", featureTree},
            {"bodies",
             {{{"edges", edges},
               {"faces", faces},
               {"recognition", {{"machining", {{"features", features}}}}}}}}};
}
} // namespace

HoleTestPart::HoleTestPart(const std::vector<json>& features, const json& featureTree)
    : RecognisedMachiningPart(Block(features, featureTree))
{
}
