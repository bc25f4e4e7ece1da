#include "MirelokRuleTest.h"
#include "TurnedPart.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace turned_part;

constexpr LONG kRatioParameter = 19;

// A turn block of an end face from radius r0 out to r1 at z0, a cylinder of radius r1 up to
// z1 and an end face back in to r0.
struct Block
{
    double r0, r1, z0, z1;
};

json PartOf(const std::vector<Block>& blocks)
{
    std::vector<json> features;
    std::vector<json> profiles;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        const Block& b = blocks[i];
        const std::string n = std::to_string(i);
        features.push_back(TurnFeature(29, {"low" + n, "side" + n, "high" + n}));
        profiles.push_back(Line("low" + n, b.r0, b.z0, b.r1, b.z0));
        profiles.push_back(Line("side" + n, b.r1, b.z0, b.r1, b.z1));
        profiles.push_back(Line("high" + n, b.r1, b.z1, b.r0, b.z1));
    }
    return TurnedPart(features, profiles);
}

class TurnAspectRatioRuleTest : public MirelokRuleTest
{
protected:
    // The rule registered when its parameter already holds the limit, or no value.
    static RegisteredRule WithLimit(std::optional<double> limit)
    {
        RegisteredRule rule = Register(QEL_TURN_ASPECT_RATIO);
        if (limit)
        {
            rule.rule().GetDoubleItem(kRatioParameter)->m_values.Add(*limit);
            rule.rule().updateRule(0, 0);
        }
        return rule;
    }
};

struct AspectCase
{
    const char* what;
    std::vector<Block> blocks;
    std::optional<double> limit;
    std::vector<std::wstring> messages;
};

TEST_F(TurnAspectRatioRuleTest, MeasuresTheWholePartOnce)
{
    const AspectCase cases[] = {
        {"radii 10 to 30 mm over 100 mm: 0.2 against 0.25",
         {{0.01, 0.03, 0.0, 0.1}},
         0.25,
         {L"Aspect ratio 0.2 of the turn part is less than the limit 0.25"}},
        {"0.2 against 0.2 passes", {{0.01, 0.03, 0.0, 0.1}}, 0.2, {}},
        {"two blocks: the smallest and the greatest radius over the longer length",
         {{0.01, 0.02, 0.0, 0.05}, {0.015, 0.03, 0.0, 0.1}},
         0.25,
         {L"Aspect ratio 0.2 of the turn part is less than the limit 0.25"}},
        {"without a limit every measured part is reported",
         {{0.01, 0.03, 0.0, 0.1}},
         std::nullopt,
         {L"Aspect ratio 0.2 of the turn part is less than the limit 0"}},
        {"no turn block", {}, std::nullopt, {}},
    };
    for (const AspectCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RecognisedPart part(PartOf(c.blocks));
        const auto results = WithLimit(c.limit).Run(part.document());
        EXPECT_EQ(Messages(*results), c.messages);
        EXPECT_EQ(results->getNumRuns(), results->getNumResults());
        if (results->getNumResults() == 1)
        {
            EXPECT_EQ(results->getResult(0)->getNumEntities(), 0) << "the finding names no face";
        }
    }
}

// The limit is kept in single precision: with fifteen places, 0.1 shows as the float it is.
TEST_F(TurnAspectRatioRuleTest, KeepsItsLimitInSinglePrecision)
{
    s_mirelok->setDecPlaces(15, 2);
    const RecognisedPart part(PartOf({{0.01, 0.015, 0.0, 0.1}}));
    EXPECT_EQ(Messages(*WithLimit(0.1).Run(part.document())),
              std::vector<std::wstring>{
                  L"Aspect ratio 0.05 of the turn part is less than the limit 0.100000001490116"});
}

// No setter reaches the rule, and registering it writes no default.
TEST_F(TurnAspectRatioRuleTest, HasNoDefaultAndNoSetter)
{
    const RegisteredRule rule = Register(QEL_TURN_ASPECT_RATIO);
    const CQelParameter<double>* ratio = rule.rule().GetDoubleItem(kRatioParameter);
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->m_operator, QelOp_AtLeast);
    EXPECT_EQ(ratio->m_values.GetSize(), 0);
    EXPECT_EQ(rule.SetLimits({0.5}, 0, 0), 0);
    EXPECT_EQ(ratio->m_values.GetSize(), 0);
    EXPECT_EQ(rule.rule().m_name, CString(L"Turn Part Aspect Ratio")) << "the catalogue's name";
}
} // namespace
