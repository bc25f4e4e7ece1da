/*
 * Writes a square plate with a grid of through holes as part file text. PlateFrame supplies the
 * plain plate; the loop adds two circles, a wall and a feature record per hole and puts the
 * circles into the plate's top and bottom loops. The plate's own faces are added after that, when
 * their loops and areas are final.
 */
#include "PerforatedPlate.h"

#include "PlateFrame.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace qelvane::test
{
namespace
{
using nlohmann::json;

// The pitch must exceed the larger hole diameter, 0.004; at 0.01 neighbouring holes keep at least
// 6 mm between them.
constexpr double kPitch = 0.01;
constexpr double kThickness = 0.008;
// Through holes of 2 mm (ratio 4, too deep) and 4 mm (ratio 2) in turn.
constexpr double kRadii[] = {0.001, 0.002};

} // namespace

std::string PerforatedPlatePart(int holes)
{
    // The smallest square grid that holds them: 10 holes give 4 rows and a 40 mm plate, with hole
    // 9 in column 1, row 2 (from 0), centred at (15, 25) mm.
    const int rows = static_cast<int>(std::ceil(std::sqrt(holes)));
    const double s = rows * kPitch, t = kThickness;
    PlateFrame plate(s, t);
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
            plate.edges.push_back({{"id", id},
                                   {"curve",
                                    {{"kind", "circle"},
                                     {"centre", {x, y, z}},
                                     {"normal", {0, 0, 1}},
                                     {"radius", r}}}});
        // Both circles turn about +z. The plate's top and the wall use the top circle in opposite
        // directions, and likewise the bottom and the wall the other; a bare id means forwards.
        plate.topLoops.push_back({{"kind", "inner"}, {"coedges", {ReversedCoedge(top)}}});
        plate.bottomLoops.push_back({{"kind", "inner"}, {"coedges", {bottom}}});
        faces.push_back(
            {{"id", wall},
             {"area", 2 * std::numbers::pi * r * t},
             {"surface",
              {{"kind", "cylinder"}, {"point", {x, y, 0}}, {"axis", {0, 0, 1}}, {"radius", r}}},
             {"loops",
              {{{"kind", "outer"}, {"coedges", {top}}},
               {{"kind", "outer"}, {"coedges", {ReversedCoedge(bottom)}}}}}});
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
    // The holes go right through, so top and bottom lose the same area.
    plate.addFaces(faces, plateArea, plateArea);
    const json part = {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
                       {"bodies",
                        {{{"edges", plate.edges},
                          {"faces", faces},
                          {"recognition", {{"machining", {{"features", features}}}}}}}}};
    return part.dump();
}
} // namespace qelvane::test
