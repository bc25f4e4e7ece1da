/*
 * Runs the mill-turn process on one turned part and checks the placement and profile segments its
 * features give back. TurnedPart builds the JSON, and the fixture's Run registers the modeller if
 * wanted, initializes the manager, recognizes the region, hands it to the process and runs it, in
 * that order. Profile then flattens a feature's segments into plain values. Running with and
 * without a modeller shows that arcs get a curve only when there is one.
 */
#include <CMfgMillTurnProcess.h>
#include <CMfgTurnBlockFeature.h>
#include <CMfgViewManager.h>
#include <FRInitialize.h>
#include <HostPart.h>
#include <MOD_CURVE.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;
using qelvane::test::HostPart;

// Sine and cosine of 45 degrees, used to put a point halfway along the quarter arc.
constexpr double kHalfRoot2 = 0.70710678118654752;

// A turn block of three faces, an arc of radius 2 mm, a straight shoulder and an "arc" whose
// three points lie on one line, and a block feature of the arc's face alone.
json TurnedPart()
{
    json faces = json::array();
    for (const char* id : {"fillet", "shoulder", "flat-arc", "other"})
        faces.push_back(
            {{"id", id},
             {"area", 0.0001},
             {"surface", {{"kind", "plane"}, {"point", {0, 0, 0}}, {"normal", {0, 0, 1}}}}});
    // The turn axis has length 2 on purpose: a getter that normalized it would be noticed. The
    // inner feature has no placement members and names "other", a face without a profile, to
    // exercise the defaults.
    json block = {{"type", 29},
                  {"faces", {"fillet", "shoulder", "flat-arc"}},
                  {"axis", {0, 0, 1}},
                  {"turnAxis", {0, 0, 2}},
                  {"turnAxisPosition", {0, 0, 0.01}},
                  {"locationType", 7},
                  {"blockFeatures", {{{"type", 22}, {"faces", {"fillet", "other"}}}}}};
    // Lengths are in metres although the document's unit is mm. The fillet is a quarter circle
    // about (0.01, 0, 0): start and end lie 0.002 from it along x and z, and the intermediate
    // point at 45 degrees, about (0.011414, 0, 0.001414), is just as far. The flat arc keeps x at
    // 0.005 while z goes 0.002, 0.006, 0.01, so no circle passes through its points.
    json profiles = {{{"face", "fillet"},
                      {"curveType", 1},
                      {"start", {0.012, 0, 0}},
                      {"end", {0.01, 0, 0.002}},
                      {"intermediate", {0.01 + 0.002 * kHalfRoot2, 0, 0.002 * kHalfRoot2}}},
                     {{"face", "shoulder"},
                      {"curveType", 0},
                      {"start", {0.01, 0, 0.002}},
                      {"end", {0.005, 0, 0.002}}},
                     {{"face", "flat-arc"},
                      {"curveType", 1},
                      {"start", {0.005, 0, 0.002}},
                      {"end", {0.005, 0, 0.01}},
                      {"intermediate", {0.005, 0, 0.006}}}};
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
            {"bodies",
             {{{"edges", json::array()},
               {"faces", faces},
               {"recognition",
                {{"machining",
                  {{"millTurn",
                    {{"regions", {json::object()}},
                     {"features", {block}},
                     {"profiles", profiles}}}}}}}}}}};
}

// Values copied out of a segment, so that checks can be made after the segment is deleted. The
// radius stays 0 where there is no curve.
struct SegmentOf
{
    FR_CURVE_TYPE type;
    bool hasCurve;
    double radius; // of the curve's circle
};

class TurnProfile : public testing::Test
{
protected:
    TurnProfile() { FRInitialize(); }
    ~TurnProfile() override
    {
        // Members are destroyed only after this body has run, so the manager has to be terminated
        // by hand while the kernel is still up.
        m_manager.Terminate();
        FRUnInitialize();
    }

    // Runs the mill-turn process, with the host's modeller when asked, and gives the block
    // and its block feature.
    std::vector<const CMfgTurnFeature*> Run(bool withModeller)
    {
        // Registration comes before the run, because the arcs' curves depend on the modeller being
        // known by then.
        if (withModeller)
        {
            CComPtr<IModeler> modeler;
            EXPECT_EQ(m_part.application()->GetGeometryEngine(&modeler), S_OK);
            m_manager.RegisterModeller(modeler);
        }
        m_manager.RegisterModelDoc(m_part.document());
        EXPECT_TRUE(m_manager.Initialize(m_part.body(0)));
        CMfgMillTurnProcess process;
        CMfgList<CMfgMillTurnRegion*> regions;
        const double up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
        // One region record gives 1. The regions must be handed to the process before RunProcess
        // is called.
        EXPECT_EQ(process.RecognizeMillTurnRegion(m_part.body(0), up, origin, regions), 1);
        process.SetRegionList(regions);
        EXPECT_TRUE(m_manager.RunProcess(&process));
        CMfgList<CMfgObject*> features;
        m_manager.GetMfgView()->GetAllFeatures(features);
        EXPECT_EQ(features.GetCount(), 1);
        const auto* block = dynamic_cast<const CMfgTurnBlockFeature*>(features.GetAt(0)->value);
        CMfgList<CMfgObject*> blockFeatures;
        block->GetBlockFeatures(blockFeatures);
        // Callers read these features after the process has gone out of scope, but while
        // m_manager, whose view listed them, is still up. Index 0 is the block, index 1 its inner
        // feature.
        return {block, dynamic_cast<const CMfgTurnFeature*>(blockFeatures.GetAt(0)->value)};
    }

    static std::vector<SegmentOf> Profile(const CMfgTurnFeature& feature)
    {
        FRProfileList profile;
        feature.GetProfile(profile);
        std::vector<SegmentOf> segments;
        for (int i = 0; i < profile.GetCount(); ++i)
        {
            // Takes ownership: each segment is deleted at the end of its turn, after its values
            // have been copied.
            std::unique_ptr<FRProfileSegment> segment(profile.GetAt(i));
            FRPosition centre;
            FRUnitVector normal;
            // Must start at 0: the circle is asked for even when the segment has no curve, and the
            // tests expect 0 in that case.
            double radius = 0.0;
            MOD_CURVE(segment->GetCurve()).getCircleParams(centre, normal, radius);
            segments.push_back({segment->GetCurveType(), segment->GetCurve() != nullptr, radius});
        }
        return segments;
    }

    HostPart m_part{TurnedPart()};
    CMfgViewManager m_manager;
};

TEST_F(TurnProfile, FeaturesGiveTheirPlacementAndTheSegmentsOfTheirFacesInOrder)
{
    const auto features = Run(true);
    double axis[3], position[3];
    features[0]->GetTurnAxis(axis);
    features[0]->GetTurnAxisRefPosition(position);
    EXPECT_EQ(std::vector<double>(axis, axis + 3), (std::vector<double>{0, 0, 2}));
    EXPECT_EQ(std::vector<double>(position, position + 3), (std::vector<double>{0, 0, 0.01}));
    EXPECT_EQ(features[0]->GetFeatureLocationType(), 7);

    // Segments come in the order of the block's faces: fillet, shoulder, flat-arc.
    const auto block = Profile(*features[0]);
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[0].type, FR_CURVE_CIRCULAR_ARC);
    EXPECT_TRUE(block[0].hasCurve);
    EXPECT_NEAR(block[0].radius, 0.002, 1e-12);
    EXPECT_EQ(block[1].type, FR_CURVE_STRAIGHT);
    // A straight segment is described by its type alone, even with a modeller present.
    EXPECT_FALSE(block[1].hasCurve);
    EXPECT_EQ(block[2].type, FR_CURVE_CIRCULAR_ARC);
    EXPECT_FALSE(block[2].hasCurve) << "three points on one line make no circle";
    EXPECT_EQ(block[2].radius, 0.0);

    // A block feature without placement: zero axis, origin, location 0; a face without a
    // profile gives no segment.
    features[1]->GetTurnAxis(axis);
    // Both arrays held the block's values until now, so the zeros checked next must have been
    // written by the getters.
    features[1]->GetTurnAxisRefPosition(position);
    EXPECT_EQ(std::vector<double>(axis, axis + 3), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(std::vector<double>(position, position + 3), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(features[1]->GetFeatureLocationType(), 0);
    const auto fillet = Profile(*features[1]);
    ASSERT_EQ(fillet.size(), 1u);
    EXPECT_NEAR(fillet[0].radius, 0.002, 1e-12);
}

TEST_F(TurnProfile, WithoutAModellerArcsHaveNoCurve)
{
    // Without a modeller the profile keeps its three segments; what is lost is the fillet's curve,
    // and its radius with it.
    const auto block = Profile(*Run(false)[0]);
    ASSERT_EQ(block.size(), 3u);
    EXPECT_FALSE(block[0].hasCurve);
    EXPECT_EQ(block[0].radius, 0.0);
}
} // namespace
