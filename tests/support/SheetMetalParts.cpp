/*
 * Builds sheet-metal test parts by sweeping a closed cross-section into a solid and then drilling
 * it. BentBracket sweeps first, because Drill adds its rims to faces that Sweep has named, and the
 * lateral face names Drill returns go into the recognition records written after it. Those names
 * tie section, holes and records together, so a renamed face has to change in all three. Section
 * coordinates are in millimetres and scaled by kMm, while lengths and radii are passed in metres.
 */
#include "SheetMetalParts.h"

#include "SolidShapes.h"

namespace qelvane::test
{
namespace
{
using nlohmann::json;

constexpr double kMm = 1e-3;

json Record(const std::string& id, int type, json top, json bottom, json lateral)
{
    return {{"id", id}, {"type", type}, {"top", top}, {"bottom", bottom}, {"lateral", lateral}};
}

json HoleRecord(const std::string& id, int type, const std::vector<std::string>& lateral,
                const std::string& start, const std::string& end, const std::string& support)
{
    // The braces round support make a one-element array, while start and end stay plain strings.
    return {{"id", id},       {"type", type}, {"lateral", lateral},
            {"start", start}, {"end", end},   {"supports", {support}}};
}
} // namespace

void FlatPlate(BodyBuilder& body, const std::string& prefix, Vec corner, double width, double depth,
               double thickness)
{
    // Swept along -y from the back (y = depth) to the front: the profile lies in x-z.
    Profile plate{corner + Vec{0, depth, 0}, {1, 0, 0},       {0, 0, 1}, 0.0, 0.0, {}, depth,
                  prefix + "back",           prefix + "front"};
    // The corners run (0, 0), (width, 0), (width, thickness), (0, thickness) and back, which is
    // counter-clockwise about x cross z = -y. That direction makes the start cap the back.
    plate.steps = {ProfileStep::Line(prefix + "bottom", width, 0.0),
                   ProfileStep::Line(prefix + "right", width, thickness),
                   ProfileStep::Line(prefix + "top", 0.0, thickness),
                   ProfileStep::Line(prefix + "left", 0.0, 0.0)};
    Sweep(body, plate);
}

json BentBracket()
{
    PartBuilder part("mm", 2);
    BodyBuilder& body = part.AddBody();
    // The cross-section in x-z (millimetres), swept 40 mm from y = 40 to y = 0.
    Profile section{Mm(0, 40, 0), {kMm, 0, 0}, {0, 0, kMm}, -3,     -20,
                    {},           40 * kMm,    "sideA",     "sideB"};
    // The two arcs of a bend share a centre and differ in radius by the 2 mm sheet: 1 and 3 about
    // (0, -1), 5 and 3 about (60, 5), 1 and 3 about (66, 35). The last step must return to the
    // start, (-3, -20).
    section.steps = {
        ProfileStep::Line("leftEnd", -1, -20),
        ProfileStep::Line("leftInner", -1, -1),
        ProfileStep::Arc("leftBendInner", 0, 0, 0, -1, false),
        ProfileStep::Line("webBottom", 60, 0),
        ProfileStep::Arc("rightBendOuter", 65, 5, 60, 5, true),
        ProfileStep::Line("flangeOuter", 65, 35),
        ProfileStep::Arc("hemInner", 67, 35, 66, 35, false),
        ProfileStep::Line("returnInner", 67, 25),
        ProfileStep::Line("returnEnd", 69, 25),
        ProfileStep::Line("returnOuter", 69, 35),
        ProfileStep::Arc("hemOuter", 63, 35, 66, 35, true),
        ProfileStep::Line("flangeInner", 63, 5),
        ProfileStep::Arc("rightBendInner", 60, 2, 60, 5, false),
        ProfileStep::Line("webTop", 0, 2),
        ProfileStep::Arc("leftBendOuter", -3, -1, 0, -1, true),
        ProfileStep::Line("leftOuter", -3, -20),
    };
    Sweep(body, section);

    const auto webHole = [&](const std::string& id, double x, double y, double radius)
    {
        HoleSpec hole;
        hole.id = id;
        hole.top = "webTop";
        hole.bottom = "webBottom";
        hole.centre = Mm(x, y, 2);
        hole.inward = {0, 0, -1};
        hole.thickness = 2 * kMm;
        hole.radius = radius;
        return hole;
    };
    const auto h1 = Drill(body, webHole("h1", 15, 8, 2.5 * kMm));
    const auto h2 = Drill(body, webHole("h2", 15, 25, 2.5 * kMm));
    HoleSpec countersunk = webHole("cs1", 32, 20, 2.5 * kMm);
    countersunk.sinkRadius = 4 * kMm;
    const auto cs1 = Drill(body, countersunk);
    HoleSpec counterbore = webHole("cb1", 48, 20, 2 * kMm);
    counterbore.boreRadius = 4 * kMm;
    counterbore.boreDepth = 1 * kMm;
    const auto cb1 = Drill(body, counterbore);
    // Only the id, radius and thickness of webHole are kept. The hole enters at x = 65 and leaves
    // at x = 63, and its rim reaches z = 22, below the hem's return, which ends at z = 25.
    HoleSpec flangeHole = webHole("fh", 0, 0, 2 * kMm);
    flangeHole.top = "flangeOuter";
    flangeHole.bottom = "flangeInner";
    flangeHole.centre = Mm(65, 20, 20);
    flangeHole.inward = {-1, 0, 0};
    const auto fh = Drill(body, flangeHole);

    // Two strings in braces stay an array; the JSON library makes an object only when each element
    // is itself a pair that begins with a string.
    const json sides = {"sideA", "sideB"};
    // The flange's top faces continue the web's bottom side round the bend, and the hem's top
    // faces continue the flange's bottom side. The floor of cb1 appears in no record, since Drill
    // does not return it.
    body.Recognition("sheetMetal")["features"] = {
        {{"id", "web"},
         {"type", 3},
         {"top", {"webTop"}},
         {"bottom", {"webBottom"}},
         {"lateral", sides},
         {"children", {"h1", "h2", "cs1", "cb1"}}},
        HoleRecord("h1", 34, h1, "webTop", "webBottom", "web"),
        HoleRecord("h2", 34, h2, "webTop", "webBottom", "web"),
        HoleRecord("cs1", 41, cs1, "webTop", "webBottom", "web"),
        HoleRecord("cb1", 42, cb1, "webTop", "webBottom", "web"),
        {{"id", "flange"},
         {"type", 11},
         {"top", {"rightBendOuter", "flangeOuter"}},
         {"bottom", {"rightBendInner", "flangeInner"}},
         {"lateral", sides},
         {"children", {"fh"}}},
        HoleRecord("fh", 34, fh, "flangeOuter", "flangeInner", "flange"),
        Record("hem", 12, {"hemOuter", "returnOuter"}, {"hemInner", "returnInner"},
               {"returnEnd", "sideA", "sideB"}),
        Record("leftBend", 4, {"leftBendOuter"}, {"leftBendInner"}, sides),
        Record("leftWall", 3, {"leftOuter"}, {"leftInner"}, {"leftEnd", "sideA", "sideB"}),
    };
    part.Features() = {{{"type", "SMBaseFlange"}},
                       {{"type", "EdgeFlange"}},
                       {{"type", "Hem"}},
                       {{"type", "FlatPattern"}}};
    return part.Json();
}
} // namespace qelvane::test
