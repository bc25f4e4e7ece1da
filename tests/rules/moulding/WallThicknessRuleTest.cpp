/*
 * Runs the minimum and maximum wall thickness rules on generated block parts and checks the
 * entries they count, the messages, the faces and segment of a finding, and the codes returned
 * when nothing is checked. Most tests follow one path: a PartBuilder describes the part as JSON,
 * RecognisedMouldedPart makes a document of it, RegisteredRule supplies a rule with its unit and
 * limit, and RunRule returns the results. The unit is given twice, to the part by name and to the
 * rule by code, and the two have to agree. Decimal places are a setting shared by the tests, so
 * they are set before a rule runs.
 */
#include "MouldedBlocks.h"
#include "MouldedRun.h"

#include <CQELIMWallThicknessResult.h>
#include <PellionExports.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using moulded_blocks::AddBlock;
using moulded_blocks::AddSteppedBlock;
using moulded_blocks::Block;
using nlohmann::json;
using qelvane::test::PartBuilder;

constexpr int kMinimum = QEL_IM_MINIMUM_WALL_THICKNESS;
constexpr int kMaximum = QEL_IM_MAXIMUM_WALL_THICKNESS;

// Blocks 20 x 20 mm of the given heights, 10 mm apart along x, named b0, b1, ...
json Blocks(const std::vector<double>& heights, const std::string& unit)
{
    // The heights stay millimetres whatever the unit: 2.54 in an "inch" part is a wall of 0.1 in.
    PartBuilder part(unit, 2);
    auto& body = part.AddBody();
    double x = 0;
    // A step of 30 leaves 10 mm of air after each 20 mm block, so b0 spans 0 to 20 and b1 30 to
    // 50, and no wall is measured across two blocks.
    for (std::size_t i = 0; i < heights.size(); ++i, x += 30)
        AddBlock(body, {"b" + std::to_string(i), {x, 0, 0}, {x + 20, 20, heights[i]}});
    return part.Json();
}

// The cast is to a reference, so a result of another class throws std::bad_cast and fails the
// test. What comes back is no copy: the result set has to stay alive while it is used.
const CQELIMWallThicknessResult& Finding(const QELResultSet& results, int index)
{
    return dynamic_cast<const CQELIMWallThicknessResult&>(*results.getResult(index));
}

// Each rule of the library loads with the test; two decimal places unless a case sets others.
class WallThicknessRuleTest : public testing::Test
{
protected:
    // Repeated before each test because a table case may leave another count behind, such as the 3
    // places needed to show 1.999.
    void SetUp() override { setDecPlaces(2, 2); }
};

// One row of the table: the part is built from heights and unit, the rule from ruleId, unitCode
// and limit, and the last two fields are what the run must give.
struct LimitCase
{
    const char* what;
    std::string unit;
    // Has to match the unit's name: 0 for mm, 3 for inch, 5 for feet-inches and 9 for mil in the
    // rows below.
    LONG unitCode;
    int decimals;
    int ruleId;
    std::optional<double> limit; // in the document's unit; the default without
    std::vector<double> heights; // millimetres
    // Two per block, walls that pass included: three heights make 6.
    int examined;
    // A failing block gives its message twice in a row, once for each of its two faces.
    std::vector<std::wstring> messages;
};

// Both faces of a block measure its height; every measured face is one entry, and the
// findings follow in ascending thickness.
TEST_F(WallThicknessRuleTest, ComparesEachWallWithTheLimitInTheDocumentsUnit)
{
    // Needs three decimal places; with two, 1.999 would round to 2 and the message would show the
    // same number twice.
    const std::wstring thin199 = L"Wall thickness 1.999 mm is less than the minimum 2 mm";
    const std::wstring thin08 = L"Wall thickness 0.8 mm is less than the minimum 2 mm";
    const std::wstring thin12 = L"Wall thickness 1.2 mm is less than the minimum 2 mm";
    const std::wstring thick45 = L"Wall thickness 4.5 mm exceeds the maximum 3 mm";
    const std::wstring thinInch = L"Wall thickness 0.1 in is less than the minimum 0.12 in";
    // The tolerance rows sit on both sides of a millionth: 1.9999995 is 0.0000005 under the
    // minimum of 2 and passes, 1.999 is 0.001 under and fails. In the inch row 2.54 mm is 0.1 in
    // and fails against 0.12, while 3.81 mm is 0.15 in and passes. In the mil row 1.27 mm is 50
    // mil. The feet-inches row still compares inches, but its empty unit name leaves two spaces in
    // the middle of the message and one at its end.
    const LimitCase cases[] = {
        {"within a millionth of the limit passes",
         "mm",
         0,
         3,
         kMinimum,
         2.0,
         {1.9999995, 1.999},
         4,
         {thin199, thin199}},
        {"thinnest first",
         "mm",
         0,
         2,
         kMinimum,
         2.0,
         {1.2, 0.8, 2.5},
         6,
         {thin08, thin08, thin12, thin12}},
        {"the default minimum of 2",
         "mm",
         0,
         2,
         kMinimum,
         std::nullopt,
         {1.2, 2.0},
         4,
         {thin12, thin12}},
        {"the maximum passes within a millionth",
         "mm",
         0,
         2,
         kMaximum,
         3.0,
         {2.0, 3.0000005, 4.5},
         6,
         {thick45, thick45}},
        {"the default maximum of 3",
         "mm",
         0,
         2,
         kMaximum,
         std::nullopt,
         {4.5, 3.0},
         4,
         {thick45, thick45}},
        {"an inch document compares inches",
         "inch",
         3,
         2,
         kMinimum,
         0.12,
         {2.54, 3.81},
         4,
         {thinInch, thinInch}},
        {"feet and inches have no unit name",
         "feet-inches",
         5,
         2,
         kMinimum,
         0.12,
         {2.54},
         2,
         {L"Wall thickness 0.1  is less than the minimum 0.12 ",
          L"Wall thickness 0.1  is less than the minimum 0.12 "}},
        {"mils",
         "mil",
         9,
         2,
         kMinimum,
         60.0,
         {1.27},
         2,
         {L"Wall thickness 50 mil is less than the minimum 60 mil",
          L"Wall thickness 50 mil is less than the minimum 60 mil"}},
        {"trailing zeros are trimmed",
         "mm",
         0,
         3,
         kMaximum,
         2.0,
         {2.5},
         2,
         {L"Wall thickness 2.5 mm exceeds the maximum 2 mm",
          L"Wall thickness 2.5 mm exceeds the maximum 2 mm"}},
    };
    for (const LimitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RecognisedMouldedPart part(Blocks(c.heights, c.unit));
        // Replaces the two places from SetUp, and must come before the run and the reading of the
        // messages.
        setDecPlaces(c.decimals, 2);
        // A row without a limit passes the empty optional on, which leaves the rule's default in
        // force.
        const auto rule = RegisteredRule(c.ruleId, c.unitCode, c.limit);
        ASSERT_NE(rule, nullptr);
        const auto results = RunRule(*rule, part.document());
        EXPECT_EQ(results->getNumRuns(), c.examined);
        EXPECT_EQ(Messages(*results), c.messages);
    }
}

// The finding mixes units: thickness is in the document's unit, 0.1 in here, while the segment's
// length and end points are in metres, 0.00254 for the same wall.
TEST_F(WallThicknessRuleTest, AFindingCarriesItsFacesAndTheSegmentInMetres)
{
    const RecognisedMouldedPart part(Blocks({2.54}, "inch"));
    const auto rule = RegisteredRule(kMinimum, 3, 0.12);
    const auto results = RunRule(*rule, part.document());
    ASSERT_EQ(results->getNumResults(), 2);
    const CQELIMWallThicknessResult& top = Finding(*results, 0);
    // The measured face comes first and the face across second; the finding at index 1 has them
    // the other way round.
    EXPECT_EQ(EntitiesOf(top), (std::vector{part.faceId("b0.top"), part.faceId("b0.bottom")}));
    EXPECT_NEAR(top.thickness, 0.1, 1e-12);
    EXPECT_NEAR(top.segmentLength, 0.00254, 1e-12);
    // Measured from the top down to the bottom.
    EXPECT_NEAR(top.firstPoint[2], 0.00254, 1e-12);
    EXPECT_NEAR(top.secondPoint[2], 0.0, 1e-12);
    // Equal x and y at both ends mean that the segment runs straight through the wall, square to
    // both faces.
    EXPECT_NEAR(top.firstPoint[0], top.secondPoint[0], 1e-12);
    EXPECT_NEAR(top.firstPoint[1], top.secondPoint[1], 1e-12);

    // The 7.0 already in the vector shows that GetGraphicsData appends: it must survive in front
    // of the six coordinates.
    std::vector<double> data{7.0};
    EXPECT_TRUE(top.GetGraphicsData(data));
    EXPECT_EQ(data, (std::vector{7.0, top.firstPoint[0], top.firstPoint[1], top.firstPoint[2],
                                 top.secondPoint[0], top.secondPoint[1], top.secondPoint[2]}));
    EXPECT_EQ(EntitiesOf(Finding(*results, 1)),
              (std::vector{part.faceId("b0.bottom"), part.faceId("b0.top")}));
    // Equality holds here although the two findings list their faces in opposite order.
    const QELResult& second = Finding(*results, 1);
    EXPECT_TRUE(top == second) << "findings with one message compare equal";
}

// A face's sibling follows it, and the sibling of the face across follows that face.
TEST_F(WallThicknessRuleTest, SplitFacesNameTheirSiblings)
{
    PartBuilder builder("mm", 2);
    // The two 15.0 values give a block whose top and bottom are each split into an A and a B face,
    // hence the four findings expected below.
    AddBlock(builder.AddBody(), {"s", {0, 0, 0}, {30, 20, 1.5}, 15.0, 15.0});
    const RecognisedMouldedPart part(builder.Json());
    for (const int ruleId : {kMinimum, kMaximum})
    {
        SCOPED_TRACE(ruleId);
        // The limits are picked so that the 1.5 mm wall fails both rules: it is under 2.0 and over
        // 1.0.
        const auto rule = RegisteredRule(ruleId, 0, ruleId == kMinimum ? 2.0 : 1.0);
        const auto results = RunRule(*rule, part.document());
        ASSERT_EQ(results->getNumResults(), 4);
        const std::vector<QELEntityId> expected{part.faceId("s.topA"), part.faceId("s.topB"),
                                                part.faceId("s.bottomA"), part.faceId("s.bottomB")};
        // All four walls are equally thick, so the test searches for topA's finding instead of
        // relying on its index. The flag keeps the loop from passing when no finding starts with
        // topA.
        bool found = false;
        for (int i = 0; i < results->getNumResults(); ++i)
        {
            const std::vector<QELEntityId> ids = EntitiesOf(*results->getResult(i));
            if (ids.front() == part.faceId("s.topA"))
            {
                EXPECT_EQ(ids, expected);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

// The stepped block is 1.8 mm thick under topA and 1.2 mm under topB.
TEST_F(WallThicknessRuleTest, TheMinimumJudgesAFaceByTheThinnerOfItAndItsSibling)
{
    PartBuilder builder("mm", 2);
    // The step of 0.6 takes the 1.8 mm block down to 1.2 mm on its B side.
    AddSteppedBlock(builder.AddBody(), {"s", {0, 0, 0}, {30, 20, 1.8}}, 15.0, 0.6);
    const RecognisedMouldedPart part(builder.Json());
    const struct
    {
        int ruleId;
        double limit;
        const wchar_t* message;
        double thickness;
        // The face across belongs to the place where the reported thickness was taken: 1.2 mm was
        // measured under topB, so the minimum names bottomB, while the 1.8 mm of the maximum leads
        // to bottomA.
        const char* across;
    } cases[] = {
        {kMinimum, 2.0, L"Wall thickness 1.2 mm is less than the minimum 2 mm", 1.2, "s.bottomB"},
        {kMaximum, 1.0, L"Wall thickness 1.8 mm exceeds the maximum 1 mm", 1.8, "s.bottomA"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ruleId);
        const auto rule = RegisteredRule(c.ruleId, 0, c.limit);
        const auto results = RunRule(*rule, part.document());
        const CQELIMWallThicknessResult* topA = nullptr;
        for (int i = 0; i < results->getNumResults(); ++i)
            if (EntitiesOf(Finding(*results, i)).front() == part.faceId("s.topA"))
                topA = &Finding(*results, i);
        // Stops the test here when no finding starts with topA, since the lines below dereference
        // the pointer.
        ASSERT_NE(topA, nullptr);
        EXPECT_EQ(std::wstring(topA->getMessage()), c.message);
        EXPECT_EQ(EntitiesOf(*topA), (std::vector{part.faceId("s.topA"), part.faceId("s.topB"),
                                                  part.faceId(c.across)}));
        // The segment goes with the reported thickness, so for the minimum it is the sibling's 1.2
        // mm, although the finding is listed under topA.
        EXPECT_NEAR(topA->segmentLength, c.thickness / 1000, 1e-12);
        EXPECT_NEAR(topA->firstPoint[2] - topA->secondPoint[2], c.thickness / 1000, 1e-12);
    }
}

// A 10 mm base sets the nominal wall: lettering narrower than 3 mm, faces smaller than
// 7.5 mm2, faces marked not critical and rib ends are left out.
TEST_F(WallThicknessRuleTest, FacesThatDoNotMatterMakeNoEntry)
{
    PartBuilder builder("mm", 2);
    auto& body = builder.AddBody();
    AddBlock(body, {"base", {0, 0, 0}, {40, 40, 10}});
    // Its top and bottom are 2 x 2 = 4 mm2, under the 7.5 mm2 that a face needs to count.
    AddBlock(body, {"tab", {50, 0, 0}, {52, 2, 1.5}});
    AddBlock(body, {"letter", {60, 0, 0}, {62, 20, 1.5}});
    AddBlock(body, {"wide", {70, 0, 0}, {74, 20, 1.5}});
    AddBlock(body, {"rim", {80, 0, 0}, {100, 20, 1.5}});
    AddBlock(body, {"rib", {110, 0, 0}, {130, 20, 1.2}});
    // Both letter faces drop out at 2 mm wide, but wide.top is 4 mm wide and stays in although it
    // is marked as lettering. The rim and the rib lose one face each, so their other faces are
    // still judged.
    body.Recognition("moulding") = {
        {"letteringFaces", {"letter.top", "letter.bottom", "wide.top"}},
        {"nonCriticalFaces", {"rim.top"}},
        {"ribs", {{{"faces", {"rib.top", "rib.bottom"}}, {"endFaces", {"rib.bottom"}}}}}};
    const RecognisedMouldedPart part(builder.Json());
    EXPECT_NEAR(part.document().GetNominalWallThickness(), 10.0, 1e-9);

    const auto rule = RegisteredRule(kMinimum, 0, 2.0);
    const auto results = RunRule(*rule, part.document());
    // The base's two faces pass; the wide lettering, the rim's bottom and the rib's top fail.
    EXPECT_EQ(results->getNumRuns(), 6);
    std::vector<QELEntityId> reported;
    for (int i = 0; i < results->getNumResults(); ++i)
        reported.push_back(EntitiesOf(*results->getResult(i)).front());
    // The rib's 1.2 mm comes first; the three faces at 1.5 mm follow in the order in which their
    // blocks were added.
    EXPECT_EQ(reported, (std::vector{part.faceId("rib.top"), part.faceId("wide.top"),
                                     part.faceId("wide.bottom"), part.faceId("rim.bottom")}));
}

TEST_F(WallThicknessRuleTest, ExecuteAnswersWhyItDidNotCheck)
{
    const RecognisedMouldedPart part(Blocks({1.0}, "mm"));
    CComPtr<IModelDoc2> none;
    const QELIMDocument withoutHostDocument(none);
    CComPtr<IModelDoc2> host = part.document().getVODoc();
    // It has the same host document as the analysed part but is a plain QELDocument, so only its
    // type can cause the refusal.
    const QELDocument otherProcess(host);
    // The right type with a host document, but never analysed: execute answers 0 for it and still
    // adds no entry.
    const QELIMDocument withoutAnalysis(host);
    for (const int ruleId : {kMinimum, kMaximum})
    {
        SCOPED_TRACE(ruleId);
        const auto rule = RegisteredRule(ruleId, 0, 5.0);
        QELResultSet set(rule.get());
        QELResultSet* results = &set;
        QELResultSet* noResults = nullptr;
        // The rows hold the address of a result set pointer, so that a row can choose between the
        // real set and the null one.
        const struct
        {
            const char* what;
            const QELDocument* document;
            QELResultSet** results;
            bool active;
            LONG expected;
        } cases[] = {
            {"no document", nullptr, &results, true, -5},
            {"no result set", &part.document(), &noResults, true, -5},
            {"a document of another process", &otherProcess, &results, true, -4},
            {"an inactive rule", &part.document(), &results, false, -3},
            {"a document without its host document", &withoutHostDocument, &results, true, -4},
            {"a document without analysis", &withoutAnalysis, &results, true, 0},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            // Set in every row, because the rule is shared and would otherwise stay inactive after
            // the row that turns it off.
            rule->m_active = c.active;
            const QELDocument* document = c.document;
            EXPECT_EQ(rule->execute(document, *c.results), c.expected);
            // The set is shared by the rows too, so an entry added by one of them would also show
            // in those after it.
            EXPECT_EQ(set.getNumRuns(), 0);
        }
    }
}
} // namespace
