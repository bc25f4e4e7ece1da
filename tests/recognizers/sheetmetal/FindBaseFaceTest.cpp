/*
 * Checks which face FindBaseFace picks from bodies built face by face. A holed face beats a larger
 * plain one, otherwise the larger plane wins, the first of equals is kept, and curved faces are
 * passed over. Each case adds named faces to a builder, whose JSON becomes a host part, and the
 * result is compared by pointer with the host face of the expected name.
 */
#include <FindBaseFace.h>

#include <HostPart.h>
#include <PartBuilder.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace qelvane::test;
using nlohmann::json;

// The corners run anticlockwise seen from +z, in keeping with the normal the cases use, and the
// last line returns to the start to close the loop.
LoopPath Square(double x, double size)
{
    return {{x, 0, 0},
            {LoopStep::Line({x + size, 0, 0}), LoopStep::Line({x + size, size, 0}),
             LoopStep::Line({x, size, 0}), LoopStep::Line({x, 0, 0})}};
}

// Runs clockwise, against Square, as the boundary of a hole. SmallSquare(3) covers x from 3.25 to
// 3.5 and y from 0.25 to 0.5, inside Square(3, 1).
LoopPath SmallSquare(double x)
{
    return {{x + 0.25, 0.25, 0},
            {LoopStep::Line({x + 0.25, 0.5, 0}), LoopStep::Line({x + 0.5, 0.5, 0}),
             LoopStep::Line({x + 0.5, 0.25, 0}), LoopStep::Line({x + 0.25, 0.25, 0})}};
}

struct BaseFaceCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    std::function<void(BodyBuilder&)> faces;
    const char* expected; // empty: no base face
};

void PrintTo(const BaseFaceCase& baseFaceCase, std::ostream* out)
{
    *out << baseFaceCase.name;
}

const BaseFaceCase kCases[] = {
    {"EqualSquaresGiveTheFirst",
     [](BodyBuilder& b)
     {
         // Both areas are 1, so a later face has to be strictly larger to take over.
         b.Plane("first", {0, 0, 1}, Square(0, 1));
         b.Plane("second", {0, 0, 1}, Square(2, 1));
     },
     "first"},
    {"TheLargestPlane",
     [](BodyBuilder& b)
     {
         // Areas 1 and 4, with the larger one second, so the order alone cannot give the right
         // answer.
         b.Plane("small", {0, 0, 1}, Square(0, 1));
         b.Plane("large", {0, 0, 1}, Square(2, 2));
     },
     "large"},
    {"AFaceWithAHoleWinsOverALargerOne",
     [](BodyBuilder& b)
     {
         // The plain face has an area of 4, the holed one 1 - 0.0625 = 0.9375: the hole decides
         // before the size is compared.
         b.Plane("large", {0, 0, 1}, Square(0, 2));
         b.Plane("holed", {0, 0, 1}, Square(3, 1), {SmallSquare(3)});
     },
     "holed"},
    {"EqualHoledFacesGiveTheFirst",
     [](BodyBuilder& b)
     {
         b.Plane("first", {0, 0, 1}, Square(0, 1), {SmallSquare(0)});
         b.Plane("second", {0, 0, 1}, Square(2, 1), {SmallSquare(2)});
     },
     "first"},
    {"CurvedFacesDoNotCount",
     [](BodyBuilder& b)
     {
         // The tube has two loops, so a second loop alone does not make a face a candidate.
         b.Cylinder("tube", {0, 0, 0}, {0, 0, 1}, 1, 10,
                    {{{1, 0, 0}, {LoopStep::Arc({1, 0, 0}, {0, 0, 0}, {0, 0, 1})}},
                     {{1, 0, 1}, {LoopStep::Arc({1, 0, 1}, {0, 0, 1}, {0, 0, 1})}}});
     },
     ""},
};

class FindBaseFaceTest : public testing::TestWithParam<BaseFaceCase>
{
};

TEST_P(FindBaseFaceTest, PicksTheLargestPlanarFacePreferringHoles)
{
    PartBuilder builder;
    GetParam().faces(builder.AddBody());
    const HostPart part(builder.Json());
    const MOD_FACE base = FindBaseFace(MILBody(MOD_BODY(part.body(0))));
    if (*GetParam().expected == '\0')
        EXPECT_TRUE(base.isNULL());
    else
        EXPECT_EQ(base.data(), part.face(0, GetParam().expected).p);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindBaseFaceTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindBaseFace, ANullBodyHasNone)
{
    EXPECT_TRUE(FindBaseFace(MILBody(MOD_BODY())).isNULL());
}
} // namespace
