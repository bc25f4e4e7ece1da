// Rays cast at parts of every surface kind, against hits worked out by hand.
#include "HostTest.h"

#include <PerforatedPlate.h>

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <vector>

namespace vortell::test
{
namespace
{
using Point = std::array<double, 3>;

// Ray and body are indexes into the arrays given to the cast, face is an index within that body,
// and the point is in metres.
struct Hit
{
    LONG ray = 0;
    LONG body = 0;
    LONG face = 0;
    Point point{};
};

// The direction gives the way only and need not have length 1, but must not be zero.
struct Ray
{
    Point base;
    Point direction;
};

// Fixture face indexes of block-with-hole.json.
enum BlockFace : LONG
{
    kTop = 0,
    kBottom = 1,
    kRight = 3,
    kLeft = 5,
    kHole = 6,
};

class CastRaysTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_block = Open(FixturePath("block-with-hole.json"));
        m_targets = Open(FixturePath("ray-targets.json"));
        ASSERT_TRUE(m_block && m_targets);
    }

    void TearDown() override
    {
        // The fixture's members are destroyed only after TearDown, so the documents are let go
        // here, before the base class does its part.
        m_block.Release();
        m_targets.Release();
        HostTest::TearDown();
    }

    static CComPtr<IBody> BodyOf(IModelDoc2* document, LONG index)
    {
        CComQIPtr<IVoPartDoc> part(document);
        CComPtr<IBody> body;
        EXPECT_EQ(part->GetBody(index, &body), S_OK);
        return body;
    }

    // Casts the rays at the bodies and reads the hits back.
    static std::vector<Hit> Cast(IModelDoc2* document, std::vector<CComPtr<IBody>> bodies,
                                 const std::vector<Ray>& rays, LONG mode = voRayAllHits,
                                 double radius = 1e-6, double minDistance = 0.0)
    {
        // The raw pointers are borrowed; the vector of smart pointers keeps the bodies alive
        // during the call.
        std::vector<IBody*> raw(bodies.begin(), bodies.end());
        std::vector<double> bases;
        std::vector<double> directions;
        // Each ray adds three numbers to both arrays, so ray i starts at index 3 * i.
        for (const Ray& ray : rays)
        {
            bases.insert(bases.end(), ray.base.begin(), ray.base.end());
            directions.insert(directions.end(), ray.direction.begin(), ray.direction.end());
        }
        LONG count = -1;
        EXPECT_EQ(document->CastRays(raw.data(), static_cast<LONG>(raw.size()), bases.data(),
                                     directions.data(), static_cast<LONG>(rays.size()), mode,
                                     radius, minDistance, &count),
                  S_OK);
        // A hit takes six numbers, and one more is added as a guard: two hits give 13 numbers, of
        // which the last must still be -1. The extra place also means that there is a buffer to
        // pass when there are no hits.
        std::vector<double> values(6 * static_cast<std::size_t>(count) + 1, -1.0);
        EXPECT_EQ(document->GetRayHits(static_cast<LONG>(values.size()), values.data()), S_OK);
        std::vector<Hit> hits;
        for (LONG i = 0; i < count; ++i)
        {
            // The order within a hit is ray, body, face, x, y, z; the indexes come back as doubles
            // too.
            const double* v = &values[6 * static_cast<std::size_t>(i)];
            hits.push_back({static_cast<LONG>(v[0]),
                            static_cast<LONG>(v[1]),
                            static_cast<LONG>(v[2]),
                            {v[3], v[4], v[5]}});
        }
        EXPECT_EQ(values.back(), -1.0) << "written past the hits";
        return hits;
    }

    static std::vector<Point> PointsOf(const std::vector<Hit>& hits)
    {
        std::vector<Point> points;
        for (const Hit& hit : hits)
            points.push_back(hit.point);
        return points;
    }

    CComPtr<IModelDoc2> m_block;
    CComPtr<IModelDoc2> m_targets;
};

// Compares a pair of actual and expected point, coordinate by coordinate, to within 1e-9. Used
// with Pointwise, which also asks for the same number of points in the same order.
MATCHER(PointNear, "")
{
    const Point& a = std::get<0>(arg);
    const Point& b = std::get<1>(arg);
    return std::abs(a[0] - b[0]) < 1e-9 && std::abs(a[1] - b[1]) < 1e-9 &&
           std::abs(a[2] - b[2]) < 1e-9;
}

struct SurfaceCase
{
    const char* what;
    LONG body; // of ray-targets.json: cone, bowl, dome, torus, half cylinder
    Ray ray;
    std::vector<Point> hits;
};

TEST_F(CastRaysTest, MeetsEachCurvedSurfaceOnlyWithinItsFace)
{
    // The square root is about 1.732 mm, so the ray crosses the tube at 11.732 mm and 8.268 mm
    // from the axis, on both sides of it.
    const double a = 0.01 + std::sqrt(3e-6); // torus: R +- sqrt(r^2 - z^2) at z = 1 mm
    const double b = 0.02 - a;
    // The expected points follow from simple figures. At z = 1 mm the cone's radius is 2 + 1 = 3
    // mm, so x is -3 and 3 mm. In the sphere, 3 mm off the axis means 4 mm up or down, since 3, 4
    // and 5 make a right triangle; the half cylinder uses the same triangle. Touching a surface
    // counts as one hit, not two, and a ray running within the cone's surface gives one hit, where
    // it enters the face.
    const SurfaceCase cases[] = {
        // Cone: radius 2 mm at z = 0 growing 1 mm per mm, face from z = 0 to z = 3 mm.
        {"across the cone",
         0,
         {{-0.01, 0, 0.001}, {1, 0, 0}},
         {{-0.003, 0, 0.001}, {0.003, 0, 0.001}}},
        {"down onto the cone", 0, {{0.004, 0, 1}, {0, 0, -1}}, {{0.004, 0, 0.002}}},
        {"onto the cone below its face", 0, {{0.001, 0, 1}, {0, 0, -1}}, {}},
        {"down the axis through the apex", 0, {{0, 0, 1}, {0, 0, -1}}, {}},
        {"along a line of the cone", 0, {{0.001, 0, -0.001}, {1, 0, 1}}, {{0.002, 0, 0}}},
        // Sphere of 5 mm: the bowl is its lower half, the dome the upper.
        {"down into the bowl", 1, {{0.003, 0, 1}, {0, 0, -1}}, {{0.003, 0, -0.004}}},
        {"across the bowl",
         1,
         {{-1, 0, -0.003}, {1, 0, 0}},
         {{-0.004, 0, -0.003}, {0.004, 0, -0.003}}},
        {"touching the bowl's bottom", 1, {{-1, 0, -0.005}, {1, 0, 0}}, {{0, 0, -0.005}}},
        {"down onto the dome", 2, {{0.003, 0, 1}, {0, 0, -1}}, {{0.003, 0, 0.004}}},
        {"across above the bowl", 1, {{-1, 0, 0.003}, {1, 0, 0}}, {}},
        // Torus R 10 mm, r 2 mm: the face is the upper half of the tube.
        {"down onto the tube", 3, {{0.01, 0, 1}, {0, 0, -1}}, {{0.01, 0, 0.002}}},
        {"across the tube twice",
         3,
         {{-1, 0, 0.001}, {1, 0, 0}},
         {{-a, 0, 0.001}, {-b, 0, 0.001}, {b, 0, 0.001}, {a, 0, 0.001}}},
        {"touching the top of the tube",
         3,
         {{-1, 0, 0.002}, {1, 0, 0}},
         {{-0.01, 0, 0.002}, {0.01, 0, 0.002}}},
        {"across the lower half", 3, {{-1, 0, -0.001}, {1, 0, 0}}, {}},
        // Half a cylinder of 5 mm, on the side of positive y, 10 mm high.
        {"through the half cylinder", 4, {{0, -1, 0.005}, {0, 1, 0}}, {{0, 0.005, 0.005}}},
        {"across the half cylinder",
         4,
         {{-1, 0.003, 0.005}, {1, 0, 0}},
         {{-0.004, 0.003, 0.005}, {0.004, 0.003, 0.005}}},
        {"across the open side", 4, {{-1, -0.003, 0.005}, {1, 0, 0}}, {}},
        {"over the half cylinder", 4, {{-1, 0.003, 0.011}, {1, 0, 0}}, {}},
    };
    for (const SurfaceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<Hit> hits = Cast(m_targets, {BodyOf(m_targets, c.body)}, {c.ray});
        EXPECT_THAT(PointsOf(hits), ::testing::Pointwise(PointNear(), c.hits));
        // Whichever of these bodies is hit, the surface under test is its face 0.
        for (const Hit& hit : hits)
            EXPECT_EQ(hit.face, 0);
    }
}

// The two lists go together: hits[i] lies on faces[i].
struct BlockCase
{
    const char* what;
    Ray ray;
    std::vector<Point> hits;
    std::vector<LONG> faces;
};

// The block is 20 x 20 x 10 mm with a hole of 3 mm radius through it at (10, 10).
TEST_F(CastRaysTest, MeetsTheBlockWhereItsFacesAre)
{
    // On the diagonal, the wall is 3 mm from the hole's axis, which is 3 / sqrt(2) = 2.121 mm in x
    // and in y, so the ray meets it at 7.879 mm. It has come down as far as it went sideways,
    // which leaves z at 2.121 mm.
    const double enter = 0.01 - 0.003 / std::sqrt(2.0);
    // Where a ray meets an edge or corner, the faces joined there give a single hit: the ray along
    // the top reports the top face at its first edge, not the left face as well. A ray running
    // down within the hole's wall reports the top and bottom, but not the wall.
    const BlockCase cases[] = {
        {"down through the hole", {{0.01, 0.01, 0.05}, {0, 0, -1}}, {}, {}},
        {"down through the solid, direction not of length 1",
         {{0.005, 0.005, 0.05}, {0, 0, -2}},
         {{0.005, 0.005, 0.01}, {0.005, 0.005, 0}},
         {kTop, kBottom}},
        {"across the hole",
         {{-0.01, 0.01, 0.005}, {1, 0, 0}},
         {{0, 0.01, 0.005}, {0.007, 0.01, 0.005}, {0.013, 0.01, 0.005}, {0.02, 0.01, 0.005}},
         {kLeft, kHole, kHole, kRight}},
        {"touching the hole's wall",
         {{-0.01, 0.013, 0.005}, {1, 0, 0}},
         {{0, 0.013, 0.005}, {0.01, 0.013, 0.005}, {0.02, 0.013, 0.005}},
         {kLeft, kHole, kRight}},
        {"along the top face",
         {{-0.01, 0.005, 0.01}, {1, 0, 0}},
         {{0, 0.005, 0.01}, {0.02, 0.005, 0.01}},
         {kTop, kRight}},
        {"down along the hole's wall",
         {{0.013, 0.01, 0.05}, {0, 0, -1}},
         {{0.013, 0.01, 0.01}, {0.013, 0.01, 0}},
         {kTop, kBottom}},
        {"through a corner, then into the hole",
         {{-0.01, -0.01, 0.02}, {1, 1, -1}},
         {{0, 0, 0.01}, {enter, enter, 0.01 - enter}},
         {kTop, kHole}},
        {"past the block", {{-0.01, 0.03, 0.005}, {1, 0, 0}}, {}, {}},
    };
    for (const BlockCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<Hit> hits = Cast(m_block, {FirstBody(m_block)}, {c.ray});
        EXPECT_THAT(PointsOf(hits), ::testing::Pointwise(PointNear(), c.hits));
        std::vector<LONG> faces;
        for (const Hit& hit : hits)
            faces.push_back(hit.face);
        EXPECT_EQ(faces, c.faces);
    }
}

// A ray stands for a tool of the hit radius: faces count up to that far beyond their edges.
TEST_F(CastRaysTest, TheHitRadiusWidensTheFaces)
{
    // The ray runs down the hole's axis, 3 mm from the rim of the top and bottom faces. A radius
    // of 2.9 mm does not reach them, and 3.1 mm reaches both. The wall is parallel to the ray and
    // adds no hit even at 10 mm.
    const Ray down{{0.01, 0.01, 0.05}, {0, 0, -1}};
    const struct
    {
        double radius;
        std::size_t hits;
    } cases[] = {{0.0, 0}, {0.002, 0}, {0.0029, 0}, {0.0031, 2}, {0.01, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Cast(m_block, {FirstBody(m_block)}, {down}, voRayAllHits, c.radius).size(),
                  c.hits)
            << c.radius;
}

TEST_F(CastRaysTest, NearestModeAndMinimumDistanceLeaveOutHits)
{
    // With all hits asked for, this ray meets the block four times; the nearest mode keeps only
    // the first, at x = 0.
    const Ray across{{-0.01, 0.01, 0.005}, {1, 0, 0}};
    EXPECT_THAT(PointsOf(Cast(m_block, {FirstBody(m_block)}, {across}, voRayNearestHit)),
                ::testing::Pointwise(PointNear(), std::vector<Point>{{0, 0.01, 0.005}}));

    // The ray starts on the top face. With a minimum distance of zero that start counts as a hit,
    // which makes two with the bottom.
    const Ray fromTheTop{{0.005, 0.005, 0.01}, {0, 0, -1}};
    EXPECT_EQ(Cast(m_block, {FirstBody(m_block)}, {fromTheTop}).size(), 2u);
    // A minimum distance of 0.01 mm drops the hit at the start and leaves the bottom, 10 mm away.
    EXPECT_THAT(
        PointsOf(Cast(m_block, {FirstBody(m_block)}, {fromTheTop}, voRayAllHits, 1e-6, 1e-5)),
        ::testing::Pointwise(PointNear(), std::vector<Point>{{0.005, 0.005, 0}}));
    // The minimum distance applies before the nearest hit is chosen: the answer is the bottom
    // face, not an empty list because the nearest was too close.
    EXPECT_THAT(
        PointsOf(Cast(m_block, {FirstBody(m_block)}, {fromTheTop}, voRayNearestHit, 1e-6, 1e-5)),
        ::testing::Pointwise(PointNear(), std::vector<Point>{{0.005, 0.005, 0}}));
}

// Hits are listed ray by ray, each ray's nearest first, with the index of the body in the
// array given.
TEST_F(CastRaysTest, ListsTheHitsOfSeveralRaysAndBodies)
{
    // The dome is given first and the bowl second, so they are bodies 0 and 1 here, whatever their
    // places in the document. The first ray comes from above and meets the dome before the bowl;
    // the second comes from below and meets them the other way round. The third passes both and
    // leaves no entry.
    const std::vector<Hit> hits =
        Cast(m_targets, {BodyOf(m_targets, 2), BodyOf(m_targets, 1)},
             {{{0.003, 0, 1}, {0, 0, -1}}, {{0, 0, -1}, {0, 0, 1}}, {{1, 1, 1}, {1, 0, 0}}});
    ASSERT_EQ(hits.size(), 4u);
    const std::vector<std::array<LONG, 2>> rayAndBody = {
        {hits[0].ray, hits[0].body},
        {hits[1].ray, hits[1].body},
        {hits[2].ray, hits[2].body},
        {hits[3].ray, hits[3].body},
    };
    EXPECT_EQ(rayAndBody, (std::vector<std::array<LONG, 2>>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_THAT(PointsOf(hits), ::testing::Pointwise(PointNear(), std::vector<Point>{
                                                                      {0.003, 0, 0.004},
                                                                      {0.003, 0, -0.004},
                                                                      {0, 0, -0.005},
                                                                      {0, 0, 0.005},
                                                                  }));
}

// A body without faces that a ray can be cast at, and a body of another program's making.
class ForeignBody : public IBody
{
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** object) override
    {
        // Only the two public interfaces are answered, so a query for an interface of the host's
        // own objects fails.
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IBody))
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    // The object lives on the test's stack, so the counts are fixed numbers and no Release ever
    // deletes it.
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(GetId)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(GetFaceCount)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(GetFace)(LONG, IFace**) override { return E_NOTIMPL; }
    STDMETHOD(GetEdgeCount)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(GetEdge)(LONG, IEdge**) override { return E_NOTIMPL; }
};

TEST_F(CastRaysTest, RefusesWhatItCannotCastAndKeepsNoHits)
{
    CComPtr<IBody> block = FirstBody(m_block);
    CComPtr<IBody> turned = BodyOf(m_targets, 5);
    ForeignBody foreign;
    IBody* blockBodies[] = {block};
    IBody* nullBodies[] = {nullptr};
    IBody* turnedBodies[] = {turned};
    IBody* foreignBodies[] = {&foreign};
    // The ray goes down through solid material and meets the top and the bottom, which is why the
    // good cast below counts two hits.
    const double base[] = {0.005, 0.005, 0.05};
    const double down[] = {0, 0, -1};
    const double zero[] = {0, 0, 0};
    // Each row has one thing wrong with it, so the expected result can be put down to that
    // argument.
    const struct
    {
        const char* what;
        IBody** bodies;
        LONG bodyCount;
        const double* base;
        const double* direction;
        LONG rayCount;
        LONG mode;
        double radius;
        double minDistance;
        HRESULT expected;
    } cases[] = {
        {"no bodies", nullptr, 1, base, down, 1, 2, 0.0, 0.0, E_POINTER},
        {"no base points", blockBodies, 1, nullptr, down, 1, 2, 0.0, 0.0, E_POINTER},
        {"no directions", blockBodies, 1, base, nullptr, 1, 2, 0.0, 0.0, E_POINTER},
        {"no body counted", blockBodies, 0, base, down, 1, 2, 0.0, 0.0, E_INVALIDARG},
        {"no ray counted", blockBodies, 1, base, down, 0, 2, 0.0, 0.0, E_INVALIDARG},
        {"unknown mode", blockBodies, 1, base, down, 1, 3, 0.0, 0.0, E_INVALIDARG},
        {"negative radius", blockBodies, 1, base, down, 1, 2, -1e-6, 0.0, E_INVALIDARG},
        {"negative distance", blockBodies, 1, base, down, 1, 2, 0.0, -1.0, E_INVALIDARG},
        {"zero direction", blockBodies, 1, base, zero, 1, 2, 0.0, 0.0, E_INVALIDARG},
        {"null body", nullBodies, 1, base, down, 1, 2, 0.0, 0.0, E_INVALIDARG},
        {"body of another program", foreignBodies, 1, base, down, 1, 2, 0.0, 0.0, E_INVALIDARG},
        {"surface of revolution", turnedBodies, 1, base, down, 1, 2, 0.0, 0.0, VO_E_NORAYGEOMETRY},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LONG count = 0;
        // A good cast goes first, so that there is a count and a set of hits for the refused call
        // to clear. Without it, the checks below could pass on a document that never had hits.
        ASSERT_EQ(m_block->CastRays(blockBodies, 1, base, down, 1, voRayAllHits, 0.0, 0.0, &count),
                  S_OK);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(m_block->CastRays(c.bodies, c.bodyCount, c.base, c.direction, c.rayCount, c.mode,
                                    c.radius, c.minDistance, &count),
                  c.expected);
        EXPECT_EQ(count, 0);
        // With no hits kept, reading succeeds and writes nothing, so the value stays at -1.
        double value = -1.0;
        EXPECT_EQ(m_block->GetRayHits(1, &value), S_OK);
        EXPECT_EQ(value, -1.0);
    }
    LONG count = 0;
    EXPECT_EQ(m_block->CastRays(blockBodies, 1, base, down, 1, voRayAllHits, 0.0, 0.0, nullptr),
              E_POINTER);
    // The refused calls left no hits behind, so two are made again for the reading checks.
    ASSERT_EQ(m_block->CastRays(blockBodies, 1, base, down, 1, voRayAllHits, 0.0, 0.0, &count),
              S_OK);
    // Seven places hold one whole hit and the first number of the next. Index 5 is the z of the
    // first hit, on the top at 10 mm, and index 6 is the ray index of the second, which is 0.
    double values[7] = {-1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(m_block->GetRayHits(7, values), S_FALSE) << "room for one hit of two";
    EXPECT_NEAR(values[5], 0.01, 1e-12);
    EXPECT_EQ(values[6], 0.0) << "filled up to the room given";
    EXPECT_EQ(m_block->GetRayHits(2, nullptr), E_POINTER);
    EXPECT_EQ(m_block->GetRayHits(-1, values), E_INVALIDARG);
}

// A plate of 2,500 holes: each ray down a hole's axis passes, each ray between holes meets
// the top and the bottom; the faces with thousands of loops are trimmed right.
TEST_F(CastRaysTest, AnswersForEveryHoleOfALargePlate)
{
    constexpr int kRows = 50;
    const auto file =
        m_folder.write("plate.json", qelvane::test::PerforatedPlatePart(kRows * kRows));
    CComPtr<IModelDoc2> plate = Open(file);
    ASSERT_TRUE(plate);
    std::vector<Ray> rays;
    // The holes stand 10 mm apart in rows of 50. For i = 51 the column and row are both 1, so the
    // axis is at (15, 15) mm; the second ray, moved by 5 mm each way, goes down midway between
    // four holes at (20, 20) mm.
    for (int i = 0; i < kRows * kRows; ++i)
    {
        const double x = (i % kRows + 0.5) * 0.01;
        const double y = (i / kRows + 0.5) * 0.01;
        rays.push_back({{x, y, 1}, {0, 0, -1}});
        rays.push_back({{x + 0.005, y + 0.005, 1}, {0, 0, -1}});
    }
    const std::vector<Hit> hits = Cast(plate, {FirstBody(plate)}, rays);
    // Even rays run down the axes and meet nothing. Each of the 2,500 odd rays meets two faces,
    // which makes 5,000 hits.
    ASSERT_EQ(hits.size(), 2u * kRows * kRows);
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        // Hits 2k and 2k + 1 both belong to ray 2k + 1: hits 4 and 5 come from ray 5. The first of
        // each pair is on the top, at z = 8 mm, and the second on the bottom.
        EXPECT_EQ(hits[i].ray, static_cast<LONG>(2 * (i / 2) + 1));
        EXPECT_NEAR(hits[i].point[2], i % 2 == 0 ? 0.008 : 0.0, 1e-12);
    }
    plate.Release();
}

// The faces' trims are made as rays first reach them: what a ray meets must not depend on
// which faces earlier rays reached, nor in which order.
TEST_F(CastRaysTest, AnswersTheSameWhicheverFacesEarlierRaysReached)
{
    constexpr int kRows = 10;
    const auto file =
        m_folder.write("plate.json", qelvane::test::PerforatedPlatePart(kRows * kRows));
    std::vector<Ray> down;
    std::vector<Ray> up;
    for (int i = 0; i < kRows * kRows; ++i)
    {
        const double x = (i % kRows + 0.5) * 0.01;
        const double y = (i / kRows + 0.5) * 0.01;
        // Between holes, and through the wall of a hole at a slant.
        down.push_back({{x + 0.005, y + 0.005, 1}, {0, 0, -1}});
        // Starting 0.5 mm above the plate and moving half as far sideways as down, the ray enters
        // the hole 0.25 mm from its axis and would be 4.25 mm from it at the bottom. The upward
        // ray below mirrors this from underneath.
        down.push_back({{x, y, 0.0085}, {0.5, 0, -1}});
        up.push_back({{x + 0.005, y, -1}, {0, 0, 1}});
        up.push_back({{x, y, -0.0005}, {-0.5, 0, 1}});
    }
    // The same file is opened twice, so that one document can be cast at from below first while
    // the other has had no rays at all.
    CComPtr<IModelDoc2> fresh = Open(file);
    CComPtr<IModelDoc2> used = Open(file);
    ASSERT_TRUE(fresh && used);
    // This order matters: the upward rays must reach the faces of the used document before the
    // downward rays are cast at it.
    const std::vector<Hit> upFirst = Cast(used, {FirstBody(used)}, up);
    const std::vector<Hit> downAfter = Cast(used, {FirstBody(used)}, down);
    const std::vector<Hit> downFirst = Cast(fresh, {FirstBody(fresh)}, down);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(downFirst.empty());
    ASSERT_EQ(downAfter.size(), downFirst.size());
    for (std::size_t i = 0; i < downFirst.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(downAfter[i].ray, downFirst[i].ray);
        EXPECT_EQ(downAfter[i].face, downFirst[i].face);
        // The points are compared exactly, not within a tolerance: earlier rays must not change
        // even the last digit.
        EXPECT_EQ(downAfter[i].point, downFirst[i].point);
    }
    // The slanted rays meet the hole's wall as well as the top and bottom.
    std::set<LONG> faces;
    for (const Hit& hit : upFirst)
        faces.insert(hit.face);
    // More than two faces means that walls of holes were reached, not just the top and bottom.
    EXPECT_GT(faces.size(), 2u);
    fresh.Release();
    used.Release();
}

// The tree keeps its boxes in floats. Far from the origin the nearest float to each of this
// block's sides lies inside the block, more than the tolerance away: rays down the sides
// must still meet the top where its edges are.
TEST_F(CastRaysTest, MeetsTheEdgesOfABlockFarFromTheOrigin)
{
    CComPtr<IModelDoc2> block = Open(FixturePath("far-block.json"));
    ASSERT_TRUE(block);
    // These are the middles of the four sides of the top, which spans x from 1000.2 to 1000.3 and
    // y from 2000.3 to 2000.7. Floats near 1000 are about 6e-5 apart and near 2000 about 1.2e-4,
    // so rounding a side can move it much further than the hit radius of 1e-6.
    const Point edges[] = {
        {1000.2, 2000.5, 0.01},
        {1000.3, 2000.5, 0.01},
        {1000.25, 2000.3, 0.01},
        {1000.25, 2000.7, 0.01},
    };
    for (const Point& edge : edges)
    {
        const Ray down{{edge[0], edge[1], 1.0}, {0, 0, -1}};
        EXPECT_THAT(PointsOf(Cast(block, {FirstBody(block)}, {down}, voRayNearestHit)),
                    ::testing::Pointwise(PointNear(), std::vector<Point>{edge}))
            << edge[0] << ", " << edge[1];
    }
}

// A half disc and, above it, a whole disc on circles of the same axes: the whole disc reaches
// beyond the half on the side the half leaves out, and rays meet it there.
TEST_F(CastRaysTest, MeetsAWholeDiscAboveAHalfDiscOfTheSameAxes)
{
    // The rim runs from x = 5 mm to x = -5 mm about the upward normal, so the half disc lies on
    // the side of positive y, closed by the diameter. The circle starts and ends at the same
    // point, which makes it a full turn, 10 mm higher.
    const auto file =
        m_folder.write("discs.json", R"({"units": {"length": "mm", "angle": "degrees"}, "bodies": [{
        "edges": [
            {"id": "rim", "curve": {"kind": "circle", "centre": [0, 0, 0], "normal": [0, 0, 1],
             "radius": 0.005, "start": [0.005, 0, 0], "end": [-0.005, 0, 0]}},
            {"id": "diameter", "curve": {"kind": "line", "start": [-0.005, 0, 0],
             "end": [0.005, 0, 0]}},
            {"id": "circle", "curve": {"kind": "circle", "centre": [0, 0, 0.01],
             "normal": [0, 0, 1], "radius": 0.005, "start": [0.005, 0, 0.01],
             "end": [0.005, 0, 0.01]}}],
        "faces": [
            {"id": "half", "area": 3.9e-5,
             "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]},
             "loops": [{"kind": "outer", "coedges": ["rim", "diameter"]}]},
            {"id": "disc", "area": 7.9e-5,
             "surface": {"kind": "plane", "point": [0, 0, 0.01], "normal": [0, 0, 1]},
             "loops": [{"kind": "outer", "coedges": ["circle"]}]}]}]})");
    CComPtr<IModelDoc2> discs = Open(file);
    ASSERT_TRUE(discs);
    // Face 0 is the half disc and face 1 the whole one. At y = 3 mm a ray from above meets both,
    // the higher disc first; at y = -3 mm it meets only the whole disc. The last ray lies in the
    // disc's plane and touches its rim at one point.
    const BlockCase cases[] = {
        {"through both", {{0, 0.003, 1}, {0, 0, -1}}, {{0, 0.003, 0.01}, {0, 0.003, 0}}, {1, 0}},
        {"past the half's missing side", {{0, -0.003, 1}, {0, 0, -1}}, {{0, -0.003, 0.01}}, {1}},
        {"across at the disc's edge", {{-1, -0.005, 0.01}, {1, 0, 0}}, {{0, -0.005, 0.01}}, {1}},
    };
    for (const BlockCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<Hit> hits = Cast(discs, {FirstBody(discs)}, {c.ray});
        EXPECT_THAT(PointsOf(hits), ::testing::Pointwise(PointNear(), c.hits));
        std::vector<LONG> faces;
        for (const Hit& hit : hits)
            faces.push_back(hit.face);
        EXPECT_EQ(faces, c.faces);
    }
    discs.Release();
}
} // namespace
} // namespace vortell::test
