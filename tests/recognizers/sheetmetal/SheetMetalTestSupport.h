// What the sheet-metal recognizer tests share: parts with bodies made for the tests.
#pragma once

#include <PartBuilder.h>
#include <RecordingRecognizerCallback.h>
#include <SheetMetalParts.h>
#include <SolidShapes.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace sheetmetal_test
{
using namespace qelvane::test;

using RecordingCallback = RecordingRecognizerCallback;

// A 20 x 10 x 2 mm plate with one 4 mm hole through it, faces p.top, p.bottom, ... and
// h.wall; sheet-metal records for the plate and the hole.
inline nlohmann::json PlateWithHole()
{
    PartBuilder part;
    BodyBuilder& body = part.AddBody();
    FlatPlate(body, "p.", {0, 0, 0}, 0.02, 0.01, 0.002);
    HoleSpec hole;
    hole.id = "h";
    hole.top = "p.top";
    hole.bottom = "p.bottom";
    hole.centre = Mm(10, 5, 2);
    hole.inward = {0, 0, -1};
    hole.thickness = 0.002;
    hole.radius = 0.002;
    Drill(body, hole);
    body.Recognition("sheetMetal")["features"] = {
        {{"id", "plate"}, {"type", 3}, {"top", {"p.top"}}, {"bottom", {"p.bottom"}}},
        {{"type", 34}, {"lateral", {"h.wall"}}, {"start", "p.top"}, {"supports", {"plate"}}}};
    return part.Json();
}

// The part with a second copy of its first body.
inline nlohmann::json WithSecondBody(nlohmann::json part)
{
    part["bodies"].push_back(part["bodies"][0]);
    return part;
}
} // namespace sheetmetal_test
