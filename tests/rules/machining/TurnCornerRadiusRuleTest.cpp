#include "MirelokRuleTest.h"
#include "TurnedPart.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace turned_part;

constexpr LONG kMillimetres = 0;
constexpr LONG kInches = 3;
constexpr LONG kFeetAndInches = 5;

// A turn feature of type 22 with one quarter arc per radius, each on its own face "arc<i>",
// and a straight shoulder between them.
json PartWithArcs(const std::vector<double>& radii, const std::string& lengthUnit)
{
    std::vector<std::string> faces;
    std::vector<json> profiles;
    double z = 0.0;
    for (std::size_t i = 0; i < radii.size(); ++i)
    {
        const std::string arc = "arc" + std::to_string(i);
        const std::string shoulder = "shoulder" + std::to_string(i);
        profiles.push_back(QuarterArc(arc, 0.02, z, radii[i]));
        profiles.push_back(Line(shoulder, 0.02 - radii[i], z + radii[i], 0.01, z + radii[i]));
        faces.insert(faces.end(), {arc, shoulder});
        z += 0.01;
    }
    return TurnedPart({TurnFeature(22, faces)}, profiles, lengthUnit);
}

class TurnCornerRadiusRuleTest : public MirelokRuleTest
{
};

struct RadiusCase
{
    const char* what;
    std::string lengthUnit;
    LONG lengthCode;
    std::optional<std::pair<double, LONG>> limit; // value and its unit code, for setRule
    std::vector<double> radii;                    // metres
    std::vector<int> failing;                     // indexes of the arcs reported
    std::vector<std::wstring> messages;
};

TEST_F(TurnCornerRadiusRuleTest, ReportsArcsBelowTheMinimumInTheDocumentsUnit)
{
    const RadiusCase cases[] = {
        {"millimetres, default limit",
         "mm",
         kMillimetres,
         std::nullopt,
         {0.0005, 0.0004},
         {1},
         {L"Corner radius 0.4 mm is less than the minimum 0.5 mm"}},
        {"inches, default limit of 0.5 inch",
         "inch",
         kInches,
         std::nullopt,
         {0.0127, 0.01},
         {1},
         {L"Corner radius 0.39 in is less than the minimum 0.5 in"}},
        {"feet and inches: inches without a unit name",
         "feet-inches",
         kFeetAndInches,
         std::nullopt,
         {0.01},
         {0},
         {L"Corner radius 0.39  is less than the minimum 0.5 "}},
        {"a limit of 0.5 inch in a millimetre document",
         "mm",
         kMillimetres,
         std::pair{0.5, kInches},
         {0.0127, 0.01},
         {1},
         {L"Corner radius 10 mm is less than the minimum 12.7 mm"}},
        {"a limit of 2 mm",
         "mm",
         kMillimetres,
         std::pair{2.0, kMillimetres},
         {0.001, 0.002, 0.003},
         {0},
         {L"Corner radius 1 mm is less than the minimum 2 mm"}},
        {"every arc passes", "mm", kMillimetres, std::nullopt, {0.001, 0.002}, {}, {}},
    };
    for (const RadiusCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RecognisedPart part(PartWithArcs(c.radii, c.lengthUnit));
        const RegisteredRule rule = Register(QEL_TURN_MIN_CORNER_RADIUS, c.lengthCode);
        if (c.limit)
        {
            ASSERT_EQ(rule.SetLimits({c.limit->first}, c.limit->second, 0), 0);
        }
        const auto results = rule.Run(part.document());
        EXPECT_EQ(Messages(*results), c.messages);
        EXPECT_EQ(results->getNumRuns(), results->getNumResults()) << "only findings count";
        for (std::size_t i = 0; i < c.failing.size() && i < c.messages.size(); ++i)
            EXPECT_EQ(EntitiesOf(*results->getResult(static_cast<int>(i))),
                      std::vector{QELEntityId(part.face("arc" + std::to_string(c.failing[i])))});
    }
}

// The parameter keeps the default as given, in the document's unit, until a user's limit
// replaces it with the limit in metres.
TEST_F(TurnCornerRadiusRuleTest, ItsParameterKeepsTheDefaultUntilALimitIsSet)
{
    const RegisteredRule rule = Register(QEL_TURN_MIN_CORNER_RADIUS, kInches);
    const CQelParameter<double>* radius = rule.rule().GetDoubleItem(21);
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->m_operator, QelOp_AtLeast);
    EXPECT_EQ(radius->m_values[0], 0.5);
    ASSERT_EQ(rule.SetLimits({0.5}, kInches, 0), 0);
    EXPECT_DOUBLE_EQ(radius->m_values[0], 0.5 / 39.370078740157);
}

// Straight segments only (sharp corners) give nothing; an arc whose circle the kernel cannot
// give counts as radius 0.
TEST_F(TurnCornerRadiusRuleTest, SharpCornersPassAndUnreadableArcsCountAsRadiusZero)
{
    const RecognisedPart sharp(
        TurnedPart({TurnFeature(22, {"side", "face"})},
                   {Line("side", 0.02, 0.0, 0.02, 0.01), Line("face", 0.02, 0.01, 0.01, 0.01)}));
    const RegisteredRule rule = Register(QEL_TURN_MIN_CORNER_RADIUS);
    const auto none = rule.Run(sharp.document());
    EXPECT_EQ(none->getNumRuns(), 0);

    const RecognisedPart flat(
        TurnedPart({TurnFeature(22, {"flat"})}, {Arc("flat", 0.02, 0.0, 0.02, 0.005, 0.02, 0.01)}));
    EXPECT_EQ(Messages(*rule.Run(flat.document())),
              std::vector<std::wstring>{L"Corner radius 0 mm is less than the minimum 0.5 mm"});
}

// The turn features of ten codes are examined, in the rule's order of codes; code 18 and the
// turn block are not.
TEST_F(TurnCornerRadiusRuleTest, ExaminesTheTurnFeatureCodesInItsOrder)
{
    const int examined[] = {24, 25, 26, 27, 22, 23, 21, 19, 20, 17};
    std::vector<json> features;
    std::vector<json> profiles;
    for (int type : {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29})
    {
        const std::string face = "arc-of-" + std::to_string(type);
        features.push_back(TurnFeature(type, {face}));
        // The radius in micrometres tells the code apart in the message.
        profiles.push_back(QuarterArc(face, 0.02, type * 0.001, type * 1e-6));
    }
    const RecognisedPart part(TurnedPart(features, profiles));
    const auto results = Register(QEL_TURN_MIN_CORNER_RADIUS).Run(part.document());
    ASSERT_EQ(results->getNumResults(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(EntitiesOf(*results->getResult(i)),
                  std::vector{QELEntityId(part.face("arc-of-" + std::to_string(examined[i])))});
}
} // namespace
