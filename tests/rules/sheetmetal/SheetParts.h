// Sheet-metal parts for the rule tests (millimetres in, metres in the file).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace sheet_test
{
// A hole drilled from the plate's top face (or from its bottom face) at (x, y): plain (34),
// countersunk (41, with its sink radius) or counterbore (42, with its bore radius, 1 mm deep). Its
// faces are <id>.wall and, widened, <id>.sink or <id>.bore.
struct PlateHole
{
    std::string id;
    double x = 0.0, y = 0.0;
    double radius = 0.0;
    int type = 34;
    double wideRadius = 0.0;
    bool fromBottom = false;
};

// A width x depth plate of the thickness, its corner at the origin, faces p.top (z up),
// p.bottom and the sides p.front (y = 0), p.right (x = width), p.back and p.left, recorded
// as a wall carrying the holes.
nlohmann::json Plate(double width, double depth, double thickness,
                     const std::vector<PlateHole>& holes, const std::string& lengthUnit = "mm");

// A bend of the inside radius between a web and a wall, recorded as the feature type (a
// bend, an edge flange or a hem). Its faces are bendOuter (top) and bendInner (bottom).
struct Bend
{
    int type = 4;
    double insideRadius = 0.0;
};

// One body per bend, each a 2 mm sheet bent once.
nlohmann::json BentSheets(const std::vector<Bend>& bends, const std::string& lengthUnit = "mm");
} // namespace sheet_test
