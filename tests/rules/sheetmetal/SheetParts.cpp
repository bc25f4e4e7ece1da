/*
 * Builds the JSON of small sheet-metal parts, with both the solid geometry and the recognition
 * records that describe it. Plate drills holes into one flat body and records them as children of
 * a single wall; BentSheets sweeps one bent profile per entry, each as its own body. Geometry and
 * records are tied together by face names alone, so a face renamed in one place has to be renamed
 * in the other. Callers give millimetres, and kMm scales to metres wherever a helper does not.
 */
#include "SheetParts.h"

#include <PartBuilder.h>
#include <SheetMetalParts.h>
#include <SolidShapes.h>

namespace sheet_test
{
namespace
{
using namespace qelvane::test;
using nlohmann::json;

constexpr double kMm = 1e-3;
} // namespace

json Plate(double width, double depth, double thickness, const std::vector<PlateHole>& holes,
           const std::string& lengthUnit)
{
    PartBuilder part(lengthUnit, 2);
    BodyBuilder& body = part.AddBody();
    FlatPlate(body, "p.", {0, 0, 0}, width * kMm, depth * kMm, thickness * kMm);
    json records = json::array();
    json children = json::array();
    for (const PlateHole& placed : holes)
    {
        HoleSpec hole;
        hole.id = placed.id;
        hole.top = placed.fromBottom ? "p.bottom" : "p.top";
        hole.bottom = placed.fromBottom ? "p.top" : "p.bottom";
        // Mm takes millimetres, so the thickness goes in unscaled here, unlike the lengths below.
        // A hole from the top starts at z = thickness and points down; one from the bottom starts
        // at z = 0 and points up.
        hole.centre = Mm(placed.x, placed.y, placed.fromBottom ? 0.0 : thickness);
        hole.inward = {0, 0, placed.fromBottom ? 1.0 : -1.0};
        hole.thickness = thickness * kMm;
        hole.radius = placed.radius * kMm;
        if (placed.type == 41)
            hole.sinkRadius = placed.wideRadius * kMm;
        if (placed.type == 42)
        {
            hole.boreRadius = placed.wideRadius * kMm;
            // The bore takes at most half the sheet, so some drilled wall is left: 1 mm deep in a
            // 2 mm plate, 0.5 mm in a 1 mm plate.
            hole.boreDepth = std::min(1.0, thickness / 2) * kMm;
        }
        // Drill works on the body while the record is being built, and its result becomes the
        // record's lateral faces.
        records.push_back({{"id", placed.id},
                           {"type", placed.type},
                           {"lateral", Drill(body, hole)},
                           {"start", hole.top},
                           {"end", hole.bottom},
                           {"supports", {"plate"}}});
        children.push_back(placed.id);
    }
    // The wall's record needs the finished list of children, so it is made after the loop and then
    // put in front of the holes.
    records.insert(records.begin(), json{{"id", "plate"},
                                         {"type", 3},
                                         {"top", {"p.top"}},
                                         {"bottom", {"p.bottom"}},
                                         {"lateral", {"p.front", "p.right", "p.back", "p.left"}},
                                         {"children", children}});
    body.Recognition("sheetMetal")["features"] = records;
    part.Features() = {{{"type", "SMBaseFlange"}}};
    return part.Json();
}

json BentSheets(const std::vector<Bend>& bends, const std::string& lengthUnit)
{
    PartBuilder part(lengthUnit, 2);
    const double t = 2.0;
    for (std::size_t i = 0; i < bends.size(); ++i)
    {
        const double r = bends[i].insideRadius;
        // Bodies start 50 mm apart and are 20 mm wide, so neighbours keep a gap of 30 mm.
        const double y = 50.0 * static_cast<double>(i);
        BodyBuilder& body = part.AddBody();
        // The cross-section in x-z, swept 20 mm along -y: a wall down the left, the bend,
        // then a 30 mm web.
        Profile section{Mm(0, y + 20, 0), {kMm, 0, 0}, {0, 0, kMm}, -(r + t), -20, {},
                        20 * kMm,         "sideA",     "sideB"};
        // The steps are in millimetres because the section's axes are kMm long. With r = 3 the
        // inner arc runs from (-3, -3) to (0, 0) and the outer one from (0, 2) to (-5, -3), both
        // about (0, -3), with radii 3 and 5. The straight inner wall is 20 - r long, so r has to
        // stay below 20.
        section.steps = {
            ProfileStep::Line("wallEnd", -r, -20),
            ProfileStep::Line("wallInner", -r, -r),
            ProfileStep::Arc("bendInner", 0, 0, 0, -r, false),
            ProfileStep::Line("webBottom", 30, 0),
            ProfileStep::Line("webEnd", 30, t),
            ProfileStep::Line("webTop", 0, t),
            ProfileStep::Arc("bendOuter", -(r + t), -r, 0, -r, true),
            ProfileStep::Line("wallOuter", -(r + t), -20),
        };
        Sweep(body, section);
        // Each body uses the same face names, so a face is found only by its name together with
        // the body's index.
        body.Recognition("sheetMetal")["features"] = {
            {{"id", "web"},
             {"type", 3},
             {"top", {"webTop"}},
             {"bottom", {"webBottom"}},
             {"lateral", {"sideA", "sideB", "webEnd"}}},
            {{"id", "bend"},
             {"type", bends[i].type},
             {"top", {"bendOuter"}},
             {"bottom", {"bendInner"}},
             {"lateral", {"sideA", "sideB"}}},
            {{"id", "wall"},
             {"type", 3},
             {"top", {"wallOuter"}},
             {"bottom", {"wallInner"}},
             {"lateral", {"sideA", "sideB", "wallEnd"}}},
        };
    }
    part.Features() = {{{"type", "SMBaseFlange"}}};
    return part.Json();
}
} // namespace sheet_test
