// What milled feature records give, the profile sheets' geometry, and the faults of
// their records.
#include "AllFeaturesProcess.h"

#include <CMfgCflChain.h>
#include <CMfgFilletFeature.h>
#include <CMfgMillingFeature.h>
#include <CMfgViewManager.h>
#include <FRInitialize.h>
#include <FRKernelError.h>
#include <HostPart.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// A level plane face at height z, facing +z, for the records to name by its id.
json Plane(const std::string& id, double z)
{
    return {{"id", id},
            {"area", 0.001},
            {"surface", {{"kind", "plane"}, {"point", {0, 0, z}}, {"normal", {0, 0, 1}}}}};
}

json Part(const std::vector<json>& features)
{
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
            {"bodies",
             {{{"edges", json::array()},
               {"faces", {Plane("a", 0), Plane("b", 0.01)}},
               {"recognition", {{"machining", {{"features", features}}}}}}}}};
}

// Takes the record by value, so the caller's JSON stays as it was and can be reused in other
// cases. An entry in changes replaces the whole entry of that name.
json With(json record, const json& changes)
{
    record.update(changes);
    return record;
}

json Line(std::vector<double> start, std::vector<double> end)
{
    return {{"kind", "line"}, {"start", start}, {"end", end}};
}

// Runs counter-clockwise about +z from start to end. The radius is given apart from the points and
// nothing here makes them agree, which lets a test describe an arc whose end is off its circle.
json Arc(std::vector<double> centre, std::vector<double> start, std::vector<double> end,
         double radius = 0.01)
{
    return {{"kind", "arc"},    {"centre", centre}, {"normal", {0, 0, 1}},
            {"radius", radius}, {"start", start},   {"end", end}};
}

// A half disc at z 0: the line from (0.01, -0.01) up to (0.01, 0.01), then the half circle
// of radius 0.01 about (0.01, 0) counter-clockwise back through (0, 0).
json DProfile()
{
    return {{"normal", {0, 0, 1}},
            {"loops",
             {{{"kind", "outer"},
               {"coedges",
                {With(Line({0.01, -0.01, 0}, {0.01, 0.01, 0}), {{"face", "a"}}),
                 Arc({0.01, 0, 0}, {0.01, 0.01, 0}, {0.01, -0.01, 0})}}}}}};
}

// Runs milling records given as JSON through recognition. Run returns the view's features in order
// and lets a kernel error through; Failure makes the same run and returns the error's text
// instead.
class MillingRecords : public testing::Test
{
protected:
    std::vector<CMfgObject*> Run(const std::vector<json>& features)
    {
        // Replaces the part of an earlier call, so the manager has to be given the new document
        // and body before it runs again. FaultsNameTheirPlace depends on this, calling Run once
        // for each of its cases.
        m_part.emplace(Part(features));
        m_manager.RegisterModelDoc(m_part->document());
        EXPECT_TRUE(m_manager.Initialize(m_part->body(0)));
        AllFeaturesProcess process;
        m_manager.RunProcess(&process);
        CMfgList<CMfgObject*> list;
        m_manager.GetMfgView()->GetAllFeatures(list);
        std::vector<CMfgObject*> values;
        for (int i = 0; i < list.GetCount(); ++i)
            values.push_back(list.GetAt(i)->value);
        return values;
    }

    std::string Failure(const std::vector<json>& features)
    {
        try
        {
            Run(features);
        }
        catch (const FRKernelError& error)
        {
            return error.what();
        }
        // An empty text means the run went through, which no expected fault matches, so a record
        // wrongly accepted fails its case.
        return {};
    }

    // Declared first so that it is destroyed last: the kernel must outlive the part and the
    // manager.
    struct KernelScope
    {
        KernelScope() { FRInitialize(); }
        ~KernelScope() { FRUnInitialize(); }
    } m_kernel;
    std::optional<qelvane::test::HostPart> m_part;
    CMfgViewManager m_manager;
};
} // namespace

TEST_F(MillingRecords, GiveTheirShapeFilletsIslandsAndInterpretations)
{
    // Used twice below, as a side fillet of the slot and as the member of a fillet chain.
    const json fillet = {{"type", 9},
                         {"faces", {"b"}},
                         {"geomType", 1},
                         {"angleType", 2},
                         {"parameters", {0.002, -1}}};
    const std::vector<CMfgObject*> features = Run(
        {{{"type", 6},
          {"faces", {"a"}},
          {"volumeType", 2},
          {"endType", 3},
          {"maxDepth", 0.02},
          {"draftAngle", -0.1},
          {"extrude", false},
          {"openSlotWithIsland", true},
          {"bottomProfile", DProfile()},
          {"shellFaces", {"a", "b"}},
          {"endFaces", {"b"}},
          {"sideFillets", {fillet, nullptr}},
          {"islands", {{{"type", 7}, {"faces", {"b"}}}}},
          {"interpretations", {{{"type", 7}, {"faces", {"a"}}}, {{"type", 4}, {"faces", {"b"}}}}}},
         {{"type", 40}, {"members", {fillet}}}});
    // The island, the fillets and the other interpretations belong to the slot and are not
    // features of the view, so two top-level records give exactly two.
    ASSERT_EQ(features.size(), 2u);
    const auto& slot = dynamic_cast<const CMfgMillingFeature&>(*features[0]);
    EXPECT_EQ(slot.GetVolumeType(), 2);
    EXPECT_EQ(slot.GetEndType(), 3);
    EXPECT_EQ(slot.GetMaxDepth(), 0.02);
    EXPECT_EQ(slot.GetDraftAngle(), -0.1);
    EXPECT_FALSE(slot.IsExtrude());
    EXPECT_TRUE(slot.IsOpenSlotWithIsland());
    // The record gives a bottom profile but no top one, and the missing one is a null sheet rather
    // than a copy of the other.
    EXPECT_TRUE(slot.GetTopProfileSheet().isNULL());
    EXPECT_FALSE(slot.GetBottomProfileSheet().isNULL());
    FRFaceList shell, ends, virtualFaces;
    slot.GetCreatedShellFaces(shell);
    slot.GetCreatedEndFaces(ends);
    slot.GetVirtualShellFaces(virtualFaces);
    EXPECT_EQ(shell.GetCount(), 2);
    EXPECT_EQ(ends.GetCount(), 1);
    EXPECT_EQ(virtualFaces.GetCount(), 0);

    CMfgList<CMfgObject*> fillets, islands;
    // The null in the record keeps its place and is counted, so a fillet's index still tells which
    // entry it came from.
    EXPECT_EQ(slot.GetSideFillets(fillets), 2);
    EXPECT_EQ(fillets.GetAt(1)->value, nullptr);
    const auto& side = dynamic_cast<const CMfgFilletFeature&>(*fillets.GetAt(0)->value);
    // Must hold before the call below, which is passed no size and writes into an array of two.
    ASSERT_EQ(side.GetParamSize(), 2);
    double parameters[2] = {};
    side.GetParameters(parameters);
    EXPECT_EQ(parameters[0], 0.002);
    EXPECT_EQ(parameters[1], -1.0);
    EXPECT_EQ(slot.GetIslands(islands), 1);
    EXPECT_FALSE(slot.IsTopFilleted());
    EXPECT_EQ(slot.NumChildFeatures(), 0);

    // The interpretations form a chain that starts at the slot itself: type 6, then 7, then 4,
    // then null.
    const CMfgMillingFeature* second = slot.GetNextInterpretation();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetType(), 7);
    ASSERT_NE(second->GetNextInterpretation(), nullptr);
    EXPECT_EQ(second->GetNextInterpretation()->GetType(), 4);
    EXPECT_EQ(second->GetNextInterpretation()->GetNextInterpretation(), nullptr);
    EXPECT_TRUE(second->IsExtrude()) << "a record that says nothing is extruded";

    CMfgList<CMfgObject*> members;
    dynamic_cast<const CMfgCflChain&>(*features[1]).GetMfgCflFeatureList(members);
    EXPECT_EQ(members.GetCount(), 1);
}

TEST_F(MillingRecords, ProfileSheetsGiveTheirLoopsBoxAndNearestPoints)
{
    const std::vector<CMfgObject*> features =
        Run({{{"type", 7}, {"faces", {"a"}}, {"bottomProfile", DProfile()}}});
    ASSERT_EQ(features.size(), 1u);
    const MILSheetFace* face = dynamic_cast<const CMfgMillingFeature&>(*features[0])
                                   .GetBottomProfileSheet()
                                   .GetFirstFace();
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->GetLoopCount(), 1);
    const MILLoop& loop = *face->GetLoop(0);
    EXPECT_EQ(loop.IsExternal(), 1);
    EXPECT_FALSE(loop.IsDegenerate());
    // The coedges follow the order of the record, so the first is the line, which names face "a",
    // and the second is the arc, which names none and has a null part face.
    const MILCoEdge* line = loop.GetFirstCoEdge();
    const MILCoEdge* arc = line->GetNext();
    EXPECT_EQ(arc->GetNext(), line) << "the coedges form a ring";
    EXPECT_NE(line->GetPartFace(), nullptr);
    EXPECT_EQ(arc->GetPartFace(), nullptr);

    // The arc leaves (0.01, 0.01) heading -x and comes back to (0.01, -0.01) heading +x; the
    // line turns straight round at both ends.
    EXPECT_NEAR(arc->GetStartDir().x(), -1.0, 1e-12);
    EXPECT_NEAR(arc->GetEndDir().x(), 1.0, 1e-12);
    double turn = 0.0;
    // The line arrives at (0.01, 0.01) heading +y and the arc leaves heading -x, a quarter turn to
    // the left, hence plus half pi.
    ASSERT_TRUE(FRVector::angle(line->GetEndDir(), arc->GetStartDir(), turn, 1));
    EXPECT_NEAR(turn, std::numbers::pi / 2.0, 1e-12);
    // A zero vector has no direction to measure from, so the call reports false instead of giving
    // an angle.
    EXPECT_FALSE(FRVector::angle(FRVector(), arc->GetStartDir(), turn, 1));

    // The half circle reaches x 0 at its middle; the line bounds it at x 0.01.
    const FRBox box = face->get_box();
    EXPECT_NEAR(box.x_range().low(), 0.0, 1e-12);
    EXPECT_NEAR(box.x_range().high(), 0.01, 1e-12);
    EXPECT_NEAR(box.y_range().length(), 0.02, 1e-12);
    EXPECT_NEAR(box.z_range().length(), 0.0, 1e-12);

    // For the last point, the nearest point of the full circle lies at about x 0.013, past the
    // line and so not on the arc. The answer must then fall back to the corner where arc and line
    // end.
    const struct
    {
        FRPosition from, nearest;
    } points[] = {
        {{0.005, 0.0, 0.3}, {0.005, 0.0, 0.0}},   // above the face: straight down
        {{0.02, 0.005, 0.0}, {0.01, 0.005, 0.0}}, // beyond the line
        {{-0.01, 0.0, -0.1}, {0.0, 0.0, 0.0}},    // beyond the arc's middle
        {{0.02, -0.03, 0.0}, {0.01, -0.01, 0.0}}, // beyond the corner where they meet
    };
    for (const auto& p : points)
        EXPECT_EQ(face->GetClosestPointOn(p.from), p.nearest)
            << p.from.x() << ", " << p.from.y() << ", " << p.from.z();
}

TEST_F(MillingRecords, FaultsNameTheirPlace)
{
    // Every case is run as the single feature of the single body, so all places begin alike.
    const std::string root = "/bodies/0/recognition/machining/features/0";
    auto milled = [](const json& profile) {
        return json{{"type", 7}, {"faces", {"a"}}, {"bottomProfile", profile}};
    };
    auto profileOf = [](const std::vector<json>& coedges) {
        return json{{"normal", {0, 0, 1}}, {"loops", {{{"kind", "outer"}, {"coedges", coedges}}}}};
    };
    // Three lines that close a triangle: (0, 0) to (1, 0) to (1, 1) and back. The profile is
    // sound, so a case built on it fails for the one thing it changes.
    const json square = {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {1, 1, 0}),
                         Line({1, 1, 0}, {0, 0, 0})};
    // The distances follow from the points: the open loop ends at (1, 1) and began at (0, 0),
    // 1.414214 apart; the arc's end is 0.02 from its centre with a radius of 0.01, so 0.01 off.
    // The line rising to z 0.1 also leaves the loop open, yet the plane is what is reported: a
    // coedge's own faults come before the closing of the loop.
    const struct
    {
        json feature;
        std::string place;
    } cases[] = {
        {milled(profileOf({Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {1, 1, 0})})),
         "/bottomProfile/loops/0/coedges: the last coedge does not end where the first starts "
         "(1.414214 m apart)"},
        {milled(profileOf({Line({0, 0, 0}, {1, 0, 0}), Line({1, 0.5, 0}, {0, 0, 0})})),
         "/bottomProfile/loops/0/coedges/1: does not start where coedge 0 ends (0.500000 m "
         "apart)"},
        {milled(profileOf({Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {0, 0, 0.1})})),
         "/bottomProfile/loops/0/coedges/1: does not lie in the profile's plane (0.100000 m "
         "apart)"},
        {milled(profileOf({Line({0, 0, 0}, {0, 0, 0})})),
         "/bottomProfile/loops/0/coedges/0: a line's start and end must differ"},
        {milled(profileOf({Arc({0, 0, 0}, {0.01, 0, 0}, {0, 0.02, 0})})),
         "/bottomProfile/loops/0/coedges/0: start and end must lie on the circle (0.010000 m "
         "apart)"},
        {milled(profileOf({With(square[0], {{"face", "zz"}}), square[1], square[2]})),
         "/bottomProfile/loops/0/coedges/0/face: unknown face \"zz\""},
        {milled(profileOf({})), "/bottomProfile/loops/0/coedges: a loop needs at least one coedge"},
        {milled({{"normal", {0, 0, 1}}, {"loops", json::array()}}),
         "/bottomProfile/loops: a profile needs at least one loop"},
        {With(milled(profileOf(square)),
              {{"interpretations", {{{"type", 1}, {"radius", 1}, {"depth", 1}}}}}),
         "/interpretations/0: must be the record of a milled feature (type 4, 6, 7, 8 or 28)"},
        {With(milled(profileOf(square)), {{"extrude", 1}}), "/extrude: must be true or false"},
        {With(milled(profileOf(square)), {{"endType", -1}}),
         "/endType: must be a kernel code (a whole number from 0)"},
        {With(milled(profileOf(square)), {{"islandz", json::array()}}), "/islandz: unknown member"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Failure({c.feature}), root + c.place);
}
