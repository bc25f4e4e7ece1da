#include "MirelokRuleTest.h"
#include "TurnedPart.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace turned_part;

// A profile of straight segments joining the points (radius, z) in order; segment i, from
// point i to point i + 1, is the profile of the face names[i].
struct Chain
{
    std::vector<std::string> names;
    std::vector<std::pair<double, double>> points;
};

json BlindBore(const Chain& chain, int locationType)
{
    std::vector<json> profiles;
    for (std::size_t i = 0; i < chain.names.size(); ++i)
        profiles.push_back(Line(chain.names[i], chain.points[i].first, chain.points[i].second,
                                chain.points[i + 1].first, chain.points[i + 1].second));
    return TurnedPart({TurnFeature(29, chain.names, {{"locationType", locationType}})}, profiles);
}

// A bore of 10 mm from z = 30 mm down to 10 mm, a step in to a relief of 6 mm whose length
// ends the profile at `reliefEnd`, and a bottom from the relief to `bottomRadius`.
Chain SimpleBore(double reliefEnd, double bottomRadius = 0.0)
{
    return {{"entry", "bore", "step", "relief", "bottom"},
            {{0.01, 0.03},
             {0.005, 0.03},
             {0.005, 0.01},
             {0.003, 0.01},
             {0.003, reliefEnd},
             {bottomRadius, reliefEnd}}};
}

// From the opening down: a 14 mm bore with a 5 mm relief of length mLength, a neck of
// 5.2 mm and 1 mm (too wide to relieve the 5 mm before it), a 12 mm bore, the 10 mm bore
// and its 6 mm relief of 2.5 mm, and the bottom. Scanned forward, only the 14 mm bore finds
// a relief; scanned back from the bottom, the 6 mm relief is relieved by the neck (16.67 %).
Chain SteppedBore(double mLength)
{
    const double m = 0.055 - mLength;
    return {{"w0", "s1", "m", "s2", "n", "s3", "wb", "s4", "bore", "s5", "relief", "bottom"},
            {{0.007, 0.06},
             {0.007, 0.055},
             {0.0025, 0.055},
             {0.0025, m},
             {0.0026, m},
             {0.0026, m - 0.001},
             {0.006, m - 0.001},
             {0.006, 0.04},
             {0.005, 0.04},
             {0.005, 0.01},
             {0.003, 0.01},
             {0.003, 0.0075},
             {0.0, 0.0075}}};
}

struct ReliefCase
{
    const char* what;
    Chain chain;
    int locationType;
    std::vector<std::wstring> messages;
    std::vector<std::vector<std::string>> faces; // of each finding
};

class BlindBoreReliefRuleTest : public MirelokRuleTest
{
};

TEST_F(BlindBoreReliefRuleTest, ReportsReliefsShorterThanTheShareOfTheBoreDiameter)
{
    const std::wstring shortRelief = L"Bore bottom relief of 24.99% is less than the limit of 25%";
    const ReliefCase cases[] = {
        {"a relief of exactly 25 % passes", SimpleBore(0.0075), 2, {}, {}},
        {"a relief of 24.99 %, the bore's faces first",
         SimpleBore(0.007501),
         2,
         {shortRelief},
         {{"bore", "relief"}}},
        {"location type 7", SimpleBore(0.007501), 7, {shortRelief}, {{"bore", "relief"}}},
        {"location type 8", SimpleBore(0.007501), 8, {shortRelief}, {{"bore", "relief"}}},
        {"location type 1 is not a blind bore", SimpleBore(0.007501), 1, {}, {}},
        {"a profile that does not reach the axis", SimpleBore(0.007501, 0.001), 2, {}, {}},
        {"a passing forward scan lets the backward scan report",
         SteppedBore(0.004),
         2,
         {L"Bore bottom relief of 16.67% is less than the limit of 25%"},
         {{"relief", "n"}}},
        {"a reporting forward scan ends the examination",
         SteppedBore(0.003),
         2,
         {L"Bore bottom relief of 21.43% is less than the limit of 25%"},
         {{"w0", "m"}}},
    };
    for (const ReliefCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RecognisedPart part(BlindBore(c.chain, c.locationType));
        const auto results = Register(QEL_TURN_BORE_RELIEF).Run(part.document());
        EXPECT_EQ(Messages(*results), c.messages);
        EXPECT_EQ(results->getNumRuns(), results->getNumResults()) << "only findings count";
        for (std::size_t i = 0; i < c.faces.size() && i < c.messages.size(); ++i)
        {
            std::vector<QELEntityId> expected;
            for (const std::string& face : c.faces[i])
                expected.emplace_back(part.face(face));
            EXPECT_EQ(EntitiesOf(*results->getResult(static_cast<int>(i))), expected);
        }
    }
}

// The last segment reaching the axis is not needed when the first one does.
TEST_F(BlindBoreReliefRuleTest, AProfileClosedAtItsFirstSegmentIsScanned)
{
    Chain reversed = SimpleBore(0.007501);
    std::reverse(reversed.names.begin(), reversed.names.end());
    std::reverse(reversed.points.begin(), reversed.points.end());
    const RecognisedPart part(BlindBore(reversed, 2));
    EXPECT_EQ(
        Messages(*Register(QEL_TURN_BORE_RELIEF).Run(part.document())),
        std::vector<std::wstring>{L"Bore bottom relief of 24.99% is less than the limit of 25%"});
}

// The limit is a percentage, taken as given whatever the units.
TEST_F(BlindBoreReliefRuleTest, TakesTheUsersPercentageUnconverted)
{
    const RecognisedPart part(BlindBore(SimpleBore(0.007), 2)); // 30 %
    const RegisteredRule rule = Register(QEL_TURN_BORE_RELIEF, 3);
    const CQelParameter<double>* relief = rule.rule().GetDoubleItem(23);
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(relief->m_operator, QelOp_AtLeast);
    EXPECT_EQ(relief->m_values[0], 25.0);
    EXPECT_EQ(rule.Run(part.document())->getNumResults(), 0);
    ASSERT_EQ(rule.SetLimits({30.5}, 3, 1), 0);
    EXPECT_EQ(relief->m_values[0], 30.5);
    EXPECT_EQ(
        Messages(*rule.Run(part.document())),
        std::vector<std::wstring>{L"Bore bottom relief of 30% is less than the limit of 30.5%"});
}
} // namespace
