/*
 * Checks that the cast-part rule reports the inner segments of a turn block's profile that stand
 * square to the z axis. Each case builds a recognised part from its profile, runs a newly
 * registered rule on it and compares the findings by face. A finding holds exactly one face and an
 * empty message.
 */
#include "MirelokRuleTest.h"
#include "TurnedPart.h"

#include <string>
#include <vector>

namespace
{
using namespace turned_part;

class TurnCastPartRuleTest : public MirelokRuleTest
{
};

struct CastCase
{
    const char* what;
    std::vector<json> profile; // in the order of the block's faces
    std::vector<std::string> reported;
};

// The profiles run up the z axis; a radial segment stands square to it.
TEST_F(TurnCastPartRuleTest, ReportsInnerSegmentsSquareToTheAxis)
{
    // Line takes radius and z of both ends. The shoulder stays at z 0.05 while its radius falls
    // from 0.02 to 0.01, so it is reported; the cone moves in both and passes.
    const CastCase cases[] = {
        {"a radial shoulder between two cylinders; radial ends are not examined",
         {Line("end-low", 0.0, 0.0, 0.02, 0.0), Line("big", 0.02, 0.0, 0.02, 0.05),
          Line("shoulder", 0.02, 0.05, 0.01, 0.05), Line("small", 0.01, 0.05, 0.01, 0.1),
          Line("end-high", 0.01, 0.1, 0.0, 0.1)},
         {"shoulder"}},
        {"a cone, a cylinder and an arc are not square to the axis",
         {Line("end-low", 0.0, 0.0, 0.02, 0.0), Line("cone", 0.02, 0.0, 0.015, 0.01),
          Line("cylinder", 0.015, 0.01, 0.015, 0.05), QuarterArc("fillet", 0.015, 0.05, 0.002),
          Line("end-high", 0.013, 0.052, 0.0, 0.052)},
         {}},
        {"two segments have no inner one",
         {Line("end-low", 0.0, 0.0, 0.02, 0.0), Line("end-high", 0.02, 0.0, 0.0, 0.0)},
         {}},
    };
    for (const CastCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taken from the segments so that both lists keep the same order, on which it depends
        // which segments are the ends.
        std::vector<std::string> faces;
        for (const json& segment : c.profile)
            faces.push_back(segment["face"]);
        const RecognisedPart part(TurnedPart({TurnFeature(29, faces)}, c.profile));
        const auto results = Register(QEL_TURN_CAST_PARTS).Run(part.document());
        ASSERT_EQ(results->getNumResults(), static_cast<int>(c.reported.size()));
        EXPECT_EQ(results->getNumRuns(), results->getNumResults());
        for (std::size_t i = 0; i < c.reported.size(); ++i)
        {
            const QELResult& finding = *results->getResult(static_cast<int>(i));
            EXPECT_EQ(EntitiesOf(finding), std::vector{QELEntityId(part.face(c.reported[i]))});
            EXPECT_EQ(std::wstring(finding.getMessage()), L"");
        }
    }
}
} // namespace
