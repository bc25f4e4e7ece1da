// What the sheet-metal recognizer tests share: a callback that records progress and cancels
// on request, and parts with bodies made for the tests.
#pragma once

#include <IFeatureRecognizerCallback.h>
#include <PartBuilder.h>
#include <SheetMetalParts.h>
#include <SolidShapes.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace sheetmetal_test
{
using namespace qelvane::test;

// Records the percentages; cancels from the given IsCancelled query on (never when negative).
class RecordingCallback final : public IFeatureRecognizerCallback
{
public:
    explicit RecordingCallback(int cancelAtQuery = -1) : m_cancelAtQuery(cancelAtQuery) {}

    void Progress(int percent) override { reports.push_back(percent); }
    bool IsCancelled() override { return m_cancelAtQuery >= 0 && m_queries++ >= m_cancelAtQuery; }

    std::vector<int> reports;

private:
    int m_cancelAtQuery;
    int m_queries = 0;
};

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
