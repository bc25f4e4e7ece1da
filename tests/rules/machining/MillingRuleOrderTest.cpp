// The milling rules read the shared process document and leave it as they found it: run in
// either order, they find the same.
#include "MilledPart.h"
#include "MirelokRuleTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using nlohmann::json;

using Findings = std::vector<std::pair<std::wstring, std::vector<QELEntityId>>>;

class MillingRuleOrderTest : public MirelokRuleTest
{
};

TEST_F(MillingRuleOrderTest, TwoOrdersFindTheSame)
{
    // The record carries something for each of the four rules: the bottom profile has corner radii
    // of 2 mm under a sharp top, topFillets names a fillet, and the depth 0.015 is the distance
    // between the profiles at z 0.04 and z 0.025.
    const json drafted = Milled(
        7, {"open.floor", "open.wall"},
        {{"topProfile", Profile({RectangleLoop(-0.04, -0.01, -0.02, 0.01, 0.04, 0.0)})},
         {"bottomProfile", Profile({RectangleLoop(-0.04, -0.01, -0.02, 0.01, 0.025, 0.002)})},
         {"maxDepth", 0.015},
         {"endType", 3},
         {"draftAngle", 0.01},
         {"virtualShellFaces", {"open.floor"}},
         {"shellFaces", {"open.wall"}},
         {"topFillets", {{{"type", 9}, {"faces", {"fillet.x"}}, {"angleType", 2}}}}});
    // The same record is given twice, so each rule meets two features that share their faces.
    const MilledPart part(std::vector<json>{drafted, drafted});

    const QELRuleType_e ids[] = {QEL_MILL_SHARP_CORNER, QEL_MILL_TOP_FILLET,
                                 QEL_MILL_DEEP_POCKET_SLOT, QEL_MILL_INACCESSIBLE_FEATS};
    // The rules are registered once and used for both orders, so state kept in a rule would show
    // as well as a change left in the document.
    std::vector<RegisteredRule> rules;
    for (QELRuleType_e id : ids)
        rules.push_back(Register(id));
    auto runAll = [&](std::vector<std::size_t> order)
    {
        // Keyed by rule index, so the comparison ignores which rule ran first; a rule that runs
        // twice appends both runs to one list.
        std::map<std::size_t, Findings> found;
        for (std::size_t index : order)
        {
            const auto results = rules[index].Run(*part.document());
            for (int i = 0; i < results->getNumResults(); ++i)
                found[index].emplace_back(results->getResult(i)->getMessage(),
                                          EntitiesOf(*results->getResult(i)));
        }
        return found;
    };
    // Each rule runs twice, the second time after the three others have read the document.
    const auto forward = runAll({0, 1, 2, 3, 0, 1, 2, 3});
    const auto backward = runAll({3, 2, 1, 0, 3, 2, 1, 0});
    EXPECT_EQ(forward, backward);
    // Each rule found something on the pocket, so the comparison is not between empty sets.
    for (std::size_t index = 0; index < rules.size(); ++index)
        EXPECT_FALSE(forward.at(index).empty()) << ids[index];
}
} // namespace
