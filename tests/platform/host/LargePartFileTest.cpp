#include "HostTest.h"

#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

#include <string>

namespace vortell::test
{
namespace
{
using nlohmann::json;

constexpr int kRows = 100;
constexpr int kHoles = kRows * kRows;
constexpr double kPitch = 0.01;
constexpr double kSide = kRows * kPitch;
constexpr double kThickness = 0.005;
constexpr double kRadius = 0.002;

json Line(const std::string& id, json start, json end)
{
    return {{"id", id}, {"curve", {{"kind", "line"}, {"start", start}, {"end", end}}}};
}

json Plane(const std::string& id, json point, json normal, json loops)
{
    return {{"id", id},
            {"area", 1.0},
            {"surface", {{"kind", "plane"}, {"point", point}, {"normal", normal}}},
            {"loops", loops}};
}

json Reversed(const std::string& edge)
{
    return {{"edge", edge}, {"reversed", true}};
}

// A square plate with a grid of through holes, as a program would write it.
json PerforatedPlate()
{
    const double s = kSide, t = kThickness;
    json edges = {Line("b1", {0, 0, 0}, {s, 0, 0}), Line("b2", {s, 0, 0}, {s, s, 0}),
                  Line("b3", {s, s, 0}, {0, s, 0}), Line("b4", {0, s, 0}, {0, 0, 0}),
                  Line("t1", {0, 0, t}, {s, 0, t}), Line("t2", {s, 0, t}, {s, s, t}),
                  Line("t3", {s, s, t}, {0, s, t}), Line("t4", {0, s, t}, {0, 0, t}),
                  Line("v1", {0, 0, 0}, {0, 0, t}), Line("v2", {s, 0, 0}, {s, 0, t}),
                  Line("v3", {s, s, 0}, {s, s, t}), Line("v4", {0, s, 0}, {0, s, t})};
    json topLoops = {{{"kind", "outer"}, {"coedges", {"t1", "t2", "t3", "t4"}}}};
    json bottomLoops = {
        {{"kind", "outer"},
         {"coedges", {Reversed("b4"), Reversed("b3"), Reversed("b2"), Reversed("b1")}}}};
    json faces = json::array();
    json features = json::array();
    for (int i = 0; i < kHoles; ++i)
    {
        const double x = (i % kRows + 0.5) * kPitch, y = (i / kRows + 0.5) * kPitch;
        const std::string n = std::to_string(i);
        for (const char* level : {"top", "bottom"})
        {
            const double z = level[0] == 't' ? t : 0.0;
            edges.push_back({{"id", std::string(level) + n},
                             {"curve",
                              {{"kind", "circle"},
                               {"centre", {x, y, z}},
                               {"normal", {0, 0, 1}},
                               {"radius", kRadius}}}});
        }
        topLoops.push_back({{"kind", "inner"}, {"coedges", {Reversed("top" + n)}}});
        bottomLoops.push_back({{"kind", "inner"}, {"coedges", {"bottom" + n}}});
        faces.push_back({{"id", "hole" + n},
                         {"area", 2 * 3.141592653589793 * kRadius * t},
                         {"surface",
                          {{"kind", "cylinder"},
                           {"point", {x, y, 0}},
                           {"axis", {0, 0, 1}},
                           {"radius", kRadius}}},
                         {"loops",
                          {{{"kind", "outer"}, {"coedges", {"top" + n}}},
                           {{"kind", "outer"}, {"coedges", {Reversed("bottom" + n)}}}}}});
        features.push_back({{"faces", {"hole" + n}}});
    }
    faces.push_back(Plane("top", {0, 0, t}, {0, 0, 1}, topLoops));
    faces.push_back(Plane("bottom", {0, 0, 0}, {0, 0, -1}, bottomLoops));
    faces.push_back(
        Plane("front", {0, 0, 0}, {0, -1, 0},
              {{{"kind", "outer"}, {"coedges", {"b1", "v2", Reversed("t1"), Reversed("v1")}}}}));
    faces.push_back(
        Plane("right", {s, 0, 0}, {1, 0, 0},
              {{{"kind", "outer"}, {"coedges", {"b2", "v3", Reversed("t2"), Reversed("v2")}}}}));
    faces.push_back(
        Plane("back", {0, s, 0}, {0, 1, 0},
              {{{"kind", "outer"}, {"coedges", {"b3", "v4", Reversed("t3"), Reversed("v3")}}}}));
    faces.push_back(
        Plane("left", {0, 0, 0}, {-1, 0, 0},
              {{{"kind", "outer"}, {"coedges", {"b4", "v1", Reversed("t4"), Reversed("v4")}}}}));
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
            {"bodies",
             {{{"edges", edges}, {"faces", faces}, {"recognition", {{"machining", features}}}}}}};
}

using LargePartFileTest = HostTest;

TEST_F(LargePartFileTest, PlateWithTenThousandHolesLoads)
{
    const auto file = WritePartFile("plate.json", PerforatedPlate().dump());
    CComPtr<IModelDoc2> document = Open(file);
    ASSERT_TRUE(document);
    CComPtr<IBody> body = FirstBody(document);
    ASSERT_TRUE(body);

    LONG faces = 0, edges = 0, loops = 0;
    EXPECT_EQ(body->GetFaceCount(&faces), S_OK);
    EXPECT_EQ(body->GetEdgeCount(&edges), S_OK);
    EXPECT_EQ(faces, kHoles + 6);
    EXPECT_EQ(edges, 2 * kHoles + 12);

    CComPtr<IFace> top;
    ASSERT_EQ(FindFace(body, "top", &top), S_OK);
    EXPECT_EQ(top->GetLoopCount(&loops), S_OK);
    EXPECT_EQ(loops, kHoles + 1);

    // The last hole is wired to its own two circles.
    CComPtr<IFace> last;
    ASSERT_EQ(FindFace(body, "hole" + std::to_string(kHoles - 1), &last), S_OK);
    CComPtr<IEdge> rim;
    ASSERT_EQ(last->GetEdge(0, &rim), S_OK);
    CComPtr<IEdge> expected;
    ASSERT_EQ(FindEdge(body, "top" + std::to_string(kHoles - 1), &expected), S_OK);
    EXPECT_TRUE(rim.IsEqualObject(expected));

    const json* records = GetRecognitionRecords(body, "machining");
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->size(), static_cast<std::size_t>(kHoles));
}
} // namespace
} // namespace vortell::test
