// The sharp inner corner rule on recognised parts: the edges between a feature's faces that
// are neither convex nor smooth.
#include "MilledPart.h"
#include "MirelokRuleTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// The edge that the two faces share, as a finding names it.
QELEntityId CommonEdge(const MilledPart& part, const std::string& a, const std::string& b)
{
    // Walks the edges of the first face and the faces around each edge until it meets the second
    // face. The edge's own list includes the first face as well, which simply does not match. With
    // several shared edges the first one is returned.
    CComPtr<IFace> first = part.host.face(0, a);
    CComPtr<IFace> second = part.host.face(0, b);
    LONG count = 0;
    first->GetEdgeCount(&count);
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IEdge> edge;
        first->GetEdge(i, &edge);
        LONG faces = 0;
        edge->GetFaceCount(&faces);
        for (LONG f = 0; f < faces; ++f)
        {
            CComPtr<IFace> face;
            edge->GetFace(f, &face);
            // COM objects are compared by identity, because two interface pointers to one face
            // need not be equal.
            if (face.IsEqualObject(second))
                return QELEntityId(CComQIPtr<IEntity>(edge), QELEntityId::EntityEdge);
        }
    }
    // Faces without a shared edge give an empty id.
    return {};
}

// Spreads the faces to examine over the two shell lists of a record; its own face list stays at
// the floor, whatever is examined.
json WithShell(int type, std::vector<std::string> virtualFaces, std::vector<std::string> created)
{
    return Milled(type, {"open.floor"},
                  {{"virtualShellFaces", virtualFaces}, {"shellFaces", created}});
}

struct CornerCase
{
    const char* what;
    json feature;
    // Empty when the rule must find nothing.
    std::vector<std::pair<std::string, std::string>> sharpEdges; // by the faces they join
};

class SharpCornerRuleTest : public MirelokRuleTest
{
};

TEST_F(SharpCornerRuleTest, NamesTheEdgesThatAreNeitherConvexNorSmooth)
{
    // The pocket's floor and wall form the one inner edge; the other pairs meet outside, lie flat
    // or share no edge. The last case repeats the wall and the floor in both lists and still
    // expects one edge.
    const CornerCase cases[] = {
        {"floor and wall meet inside",
         WithShell(7, {"open.floor"}, {"open.wall"}),
         {{"open.floor", "open.wall"}}},
        {"wall and rim meet outside", WithShell(7, {"open.wall"}, {"open.rim"}), {}},
        {"two parts of one floor meet flat", WithShell(7, {"open.floor"}, {"open.floor2"}), {}},
        {"faces that touch at a corner only", WithShell(7, {"open.floor"}, {"open.corner"}), {}},
        {"one face", WithShell(7, {"open.floor"}, {}), {}},
        {"a face listed twice is examined once; each edge is named once",
         WithShell(4, {"open.floor", "open.wall", "open.rim"},
                   {"open.wall", "open.floor", "open.floor2"}),
         {{"open.floor", "open.wall"}}},
    };
    const RegisteredRule rule = Register(QEL_MILL_SHARP_CORNER);
    for (const CornerCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const MilledPart part(std::vector<json>{c.feature});
        const auto results = rule.Run(*part.document());
        // The feature counts as a run even when it has no sharp edge.
        EXPECT_EQ(results->getNumRuns(), 1);
        if (c.sharpEdges.empty())
        {
            EXPECT_EQ(results->getNumResults(), 0);
            continue;
        }
        ASSERT_EQ(results->getNumResults(), 1);
        std::vector<QELEntityId> edges;
        for (const auto& [a, b] : c.sharpEdges)
            edges.push_back(CommonEdge(part, a, b));
        // Whole lists are compared, so an extra, missing or repeated edge fails.
        EXPECT_EQ(EntitiesOf(*results->getResult(0)), edges);
        EXPECT_STREQ(results->getResult(0)->getMessage(), L"Pocket has sharp inner edges");
    }
}

TEST_F(SharpCornerRuleTest, ExaminesTypeEightFirstAndSkipsOtherKinds)
{
    // The type 28 record holds the wall and the rim, which meet outside, so it can add no finding.
    // The type 8 record fills only shellFaces.
    const MilledPart part(std::vector<json>{
        WithShell(7, {"open.floor"}, {"open.wall"}), WithShell(28, {"open.wall"}, {"open.rim"}),
        json{{"type", 9}, {"faces", {"open.floor"}}},
        Milled(8, {"open.wall"}, {{"shellFaces", {"open.wall", "open.floor"}}})});
    const auto results = Register(QEL_MILL_SHARP_CORNER).Run(*part.document());
    // Four records give three runs, so one of them is passed over.
    EXPECT_EQ(results->getNumRuns(), 3);
    ASSERT_EQ(results->getNumResults(), 2);
    EXPECT_EQ(EntitiesOf(*results->getResult(0)),
              std::vector{CommonEdge(part, "open.wall", "open.floor")});
}
} // namespace
