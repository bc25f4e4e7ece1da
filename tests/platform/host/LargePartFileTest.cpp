/*
 * Opens a generated plate with ten thousand holes through the host, then checks the face, edge and
 * loop counts, the edge wiring of the last hole, and the number of recognition features.
 */
#include "HostTest.h"

#include <PerforatedPlate.h>
#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

#include <string>

namespace vortell::test
{
namespace
{
constexpr int kHoles = 10000;

using LargePartFileTest = HostTest;

TEST_F(LargePartFileTest, PlateWithTenThousandHolesLoads)
{
    const auto file = m_folder.write("plate.json", qelvane::test::PerforatedPlatePart(kHoles));
    CComPtr<IModelDoc2> document = Open(file);
    ASSERT_TRUE(document);
    CComPtr<IBody> body = FirstBody(document);
    ASSERT_TRUE(body);

    LONG faces = 0, edges = 0, loops = 0;
    EXPECT_EQ(body->GetFaceCount(&faces), S_OK);
    EXPECT_EQ(body->GetEdgeCount(&edges), S_OK);
    // One face per hole plus the six sides of the plate, 10006 in all; each hole adds two rims to
    // the twelve plate edges, giving 20012.
    EXPECT_EQ(faces, kHoles + 6);
    EXPECT_EQ(edges, 2 * kHoles + 12);

    CComPtr<IFace> top;
    ASSERT_EQ(FindFace(body, "top", &top), S_OK);
    EXPECT_EQ(top->GetLoopCount(&loops), S_OK);
    EXPECT_EQ(loops, kHoles + 1);

    // The last hole is wired to its own two circles.
    CComPtr<IFace> last;
    // Hole names count from zero, so the last of 10000 is "hole9999".
    ASSERT_EQ(FindFace(body, "hole" + std::to_string(kHoles - 1), &last), S_OK);
    CComPtr<IEdge> rim;
    ASSERT_EQ(last->GetEdge(0, &rim), S_OK);
    CComPtr<IEdge> expected;
    ASSERT_EQ(FindEdge(body, "top" + std::to_string(kHoles - 1), &expected), S_OK);
    // IsEqualObject compares COM identity, so two wrappers of one edge still match.
    EXPECT_TRUE(rim.IsEqualObject(expected));

    const auto records = GetRecognitionRecords(body, "machining");
    ASSERT_TRUE(records);
    const auto features = records->member("features");
    ASSERT_TRUE(features);
    EXPECT_EQ(features->size(), static_cast<std::size_t>(kHoles));
}
} // namespace
} // namespace vortell::test
