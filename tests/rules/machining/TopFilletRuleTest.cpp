// The top fillet rule on recognised parts: fillet faces that do not run along their feature's
// axis, and the merge of findings that the walks reach more than once.
#include "MilledPart.h"
#include "MirelokRuleTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// The angle type decides what the rule makes of a fillet: with 2 its faces are checked, with 1 the
// cases expect an entry that names no face.
json Fillet(std::vector<std::string> faces, int angleType = 2)
{
    return {{"type", 9}, {"faces", faces}, {"angleType", angleType}};
}

// Both fillet lists are written even when one is empty. No axis is passed to Milled, so a case
// that needs its own axis calls Milled directly.
json Filleted(int type, std::vector<json> top, std::vector<json> bottom = {})
{
    return Milled(type, {"open.floor"}, {{"topFillets", top}, {"bottomFillets", bottom}});
}

// The keys in more are laid over the defaults: a new key such as endFaces1 is added, an existing
// one such as cfl is replaced.
json CflHole(std::vector<std::string> faces, const json& more = {})
{
    json hole = {{"type", 1},       {"faces", faces}, {"axis", {0, 0, -1}},
                 {"radius", 0.005}, {"depth", 0.01},  {"cfl", true}};
    // The default {} makes a null json, not an empty object, and update throws when its argument
    // is not an object.
    if (more.is_object())
        hole.update(more);
    return hole;
}

struct FilletCase
{
    const char* what;
    std::vector<json> features;
    // Compared with getNumRuns. It can exceed the number of findings, since an entry without faces
    // counts as a run but gives no result.
    int entries;
    std::vector<std::vector<std::string>> findings; // the faces of each finding, in order
};

class TopFilletRuleTest : public MirelokRuleTest
{
};

TEST_F(TopFilletRuleTest, ReportsFilletFacesAcrossTheAxisOnce)
{
    // In a chain of type 40 the first member decides: angle types 2 and then 1 report both
    // members' faces, even hole.wall, which passes on its own; 1 in front leaves an empty entry,
    // and a hole in front leaves nothing.
    const FilletCase cases[] = {
        {"fillets along the axis, a plane and an opposite axis pass",
         {Filleted(7, {Fillet({"hole.wall", "open.floor"})}, {Fillet({"hole.wall"})}),
          Milled(4, {"open.floor"},
                 {{"axis", {0, 0, 1}}, {"topFillets", {Fillet({"hole.wall"})}}})},
         0,
         {}},
        {"a fillet of another angle type adds an empty entry",
         {Filleted(7, {Fillet({"fillet.x"}, 1)})},
         1,
         {}},
        {"top and bottom fillets give two findings, the top one first",
         {Filleted(7, {Fillet({"fillet.x", "hole.wall"})}, {Fillet({"fillet.y"})})},
         2,
         {{"fillet.x"}, {"fillet.y"}}},
        {"the same faces through two features: one finding",
         {Filleted(7, {Fillet({"fillet.x"})}), Filleted(6, {Fillet({"fillet.x"})})},
         1,
         {{"fillet.x"}}},
        {"faces that lie in a larger finding go",
         {Filleted(7, {Fillet({"fillet.x"})}), Filleted(6, {Fillet({"fillet.x", "fillet.y"})})},
         1,
         {{"fillet.x", "fillet.y"}}},
        {"findings of equal size with other faces both stay",
         {Filleted(7, {Fillet({"fillet.x"})}), Filleted(6, {Fillet({"fillet.y"})})},
         2,
         {{"fillet.x"}, {"fillet.y"}}},
        {"a filleted hole without end faces",
         {CflHole({"fillet.x", "hole.wall"})},
         1,
         {{"fillet.x"}}},
        {"a filleted hole with an end face",
         {CflHole({"fillet.x"}, {{"endFaces1", {"open.floor"}}})},
         0,
         {}},
        {"a hole that is not filleted", {CflHole({"fillet.x"}, {{"cfl", false}})}, 0, {}},
        {"a filleted hole whose faces all pass makes no finding", {CflHole({"hole.wall"})}, 0, {}},
        {"an empty hole chain does not stop the walk",
         {json{{"type", 2}, {"faces", {"hole.wall"}}},
          json{{"type", 2}, {"faces", {"hole.wall"}}, {"members", {CflHole({"fillet.y"})}}}},
         1,
         {{"fillet.y"}}},
        {"a fillet chain gives every member's faces",
         {json{{"type", 40}, {"members", {Fillet({"fillet.x"}), Fillet({"hole.wall"}, 1)}}}},
         1,
         {{"fillet.x", "hole.wall"}}},
        {"a fillet chain whose first member has another angle type",
         {json{{"type", 40}, {"members", {Fillet({"fillet.x"}, 1)}}}},
         1,
         {}},
        {"a fillet chain whose first member is not a fillet",
         {json{{"type", 40}, {"members", {CflHole({"fillet.x"}), Fillet({"fillet.y"})}}}},
         0,
         {}},
    };
    // One registration serves all the cases, so the counts below also rely on a run keeping
    // nothing from the run before.
    const RegisteredRule rule = Register(QEL_MILL_TOP_FILLET);
    for (const FilletCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const MilledPart part(c.features);
        const auto results = rule.Run(*part.document());
        EXPECT_EQ(results->getNumRuns(), c.entries);
        // The loop below calls getResult for each expected finding, so a wrong count must end the
        // test here; the remaining cases are then not run.
        ASSERT_EQ(results->getNumResults(), static_cast<int>(c.findings.size()));
        for (std::size_t i = 0; i < c.findings.size(); ++i)
        {
            std::vector<QELEntityId> faces;
            for (const std::string& face : c.findings[i])
                faces.push_back(part.Face(face));
            EXPECT_EQ(EntitiesOf(*results->getResult(static_cast<int>(i))), faces);
            EXPECT_STREQ(results->getResult(static_cast<int>(i))->getMessage(),
                         L"Top edge of the feature is filleted");
        }
    }
}
} // namespace
