// Bodies the modeller sweeps from profiles, with and without draft: their faces, and rays
// cast at them against points worked out by hand.
#include "HostTest.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace vortell::test
{
namespace
{
using Point = std::array<double, 3>;

// Sweeps flat profiles into bodies through the modeller and checks the results from outside: face
// kinds, face areas and the points where rays cross the surface. The tests compose loops from
// Line, Arc and the shape helpers, Sweep flattens them into the arrays that CreateSweptBody takes,
// and Hits casts rays at the body through the open document. Lengths are in metres and drafts in
// radians, so 0.02 is 20 mm. A loop may be walked either way round, and a loop inside another cuts
// a hole.
struct ProfileLoop
{
    // Thirteen numbers for each curve: the kind at 0, the start at 1 to 3, the end at 4 to 6, the
    // centre at 7 to 9 and the normal at 10 to 12.
    std::vector<double> values;
    // Counts curves, not numbers: a rectangle has size 4 and 52 values.
    LONG size = 0;
};

ProfileLoop& Line(ProfileLoop& loop, Point a, Point b)
{
    // A line has no centre or normal, but the six zeros keep its record as long as an arc's, so
    // every curve starts at a multiple of 13.
    loop.values.insert(loop.values.end(),
                       {voCurveLine, a[0], a[1], a[2], b[0], b[1], b[2], 0, 0, 0, 0, 0, 0});
    ++loop.size;
    return loop;
}

// The normal gives the sense of turn from a to b. Equal end points stand for a full circle, as
// Circle uses them.
ProfileLoop& Arc(ProfileLoop& loop, Point a, Point b, Point centre, Point normal)
{
    loop.values.insert(loop.values.end(),
                       {voCurveCircle, a[0], a[1], a[2], b[0], b[1], b[2], centre[0], centre[1],
                        centre[2], normal[0], normal[1], normal[2]});
    ++loop.size;
    return loop;
}

// The rectangle from (x0, y0) to (x1, y1) at height z, counter-clockwise about +z.
ProfileLoop Rectangle(double x0, double y0, double x1, double y1, double z = 0.0)
{
    // The order of the sides matters to the tests: the first line, along y0, becomes face 2 of the
    // swept body.
    ProfileLoop loop;
    Line(loop, {x0, y0, z}, {x1, y0, z});
    Line(loop, {x1, y0, z}, {x1, y1, z});
    Line(loop, {x1, y1, z}, {x0, y1, z});
    Line(loop, {x0, y1, z}, {x0, y0, z});
    return loop;
}

// A full circle about +z or -z.
ProfileLoop Circle(Point centre, double radius, double turn = 1.0)
{
    ProfileLoop loop;
    const Point start{centre[0] + radius, centre[1], centre[2]};
    // Arc returns a reference to the local loop; returning by value copies it before the local
    // goes away.
    return Arc(loop, start, start, centre, {0, 0, turn});
}

// The 20 x 10 mm rectangle with corners rounded by 2 mm, counter-clockwise about +z.
ProfileLoop RoundedRectangle()
{
    // Each arc's centre lies r inside both sides it joins, so the arc runs tangent into the lines.
    // With draft, the sweep takes such corners but refuses an arc that meets a line at an angle.
    const double r = 0.002;
    ProfileLoop loop;
    Line(loop, {0.02, r, 0}, {0.02, 0.01 - r, 0});
    Arc(loop, {0.02, 0.01 - r, 0}, {0.02 - r, 0.01, 0}, {0.02 - r, 0.01 - r, 0}, {0, 0, 1});
    Line(loop, {0.02 - r, 0.01, 0}, {r, 0.01, 0});
    Arc(loop, {r, 0.01, 0}, {0, 0.01 - r, 0}, {r, 0.01 - r, 0}, {0, 0, 1});
    Line(loop, {0, 0.01 - r, 0}, {0, r, 0});
    Arc(loop, {0, r, 0}, {r, 0, 0}, {r, r, 0}, {0, 0, 1});
    Line(loop, {r, 0, 0}, {0.02 - r, 0, 0});
    Arc(loop, {0.02 - r, 0, 0}, {0.02, r, 0}, {0.02 - r, r, 0}, {0, 0, 1});
    return loop;
}

struct Ray
{
    Point base;
    // Need not have unit length: the diagonal case passes (1, 1, 0).
    Point direction;
};

class SweptBodyTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_EQ(m_app->GetGeometryEngine(&m_modeler), S_OK);
        // The rays are cast through a document, so one must be open even though its own part is
        // not what the tests measure.
        m_document = Open(FixturePath("block-with-hole.json"));
        ASSERT_TRUE(m_document);
    }

    void TearDown() override
    {
        // Dropped here because the members' destructors would run only after HostTest::TearDown.
        // Releasing an empty CComPtr does nothing, so a test may already have let the modeller go.
        m_modeler.Release();
        m_document.Release();
        HostTest::TearDown();
    }

    // Returns the result unchecked so that refusals can be tested too. The body must come in
    // empty, since CComPtr asserts that when its address is taken.
    HRESULT Sweep(const std::vector<ProfileLoop>& loops, Point path, double draft,
                  CComPtr<IBody>& body) const
    {
        std::vector<LONG> sizes;
        std::vector<double> values;
        for (const ProfileLoop& loop : loops)
        {
            sizes.push_back(loop.size);
            values.insert(values.end(), loop.values.begin(), loop.values.end());
        }
        // Never a null array, also for an empty profile.
        values.push_back(0.0);
        // A square with a round hole passes 2 loops, sizes {4, 1} and 65 curve values; the extra
        // zero at the end belongs to no curve.
        return m_modeler->CreateSweptBody(static_cast<LONG>(loops.size()), sizes.data(),
                                          values.data(), path.data(), draft, &body);
    }

    // A failed sweep is reported but does not stop the test, so callers must check the returned
    // body before using it.
    CComPtr<IBody> Swept(const std::vector<ProfileLoop>& loops, Point path, double draft) const
    {
        CComPtr<IBody> body;
        EXPECT_EQ(Sweep(loops, path, draft, body), S_OK);
        return body;
    }

    // Where the ray meets the body, nearest first.
    std::vector<Point> Hits(IBody* body, const Ray& ray) const
    {
        IBody* bodies[] = {body};
        LONG count = -1;
        EXPECT_EQ(m_document->CastRays(bodies, 1, ray.base.data(), ray.direction.data(), 1,
                                       voRayAllHits, 1e-6, 0.0, &count),
                  S_OK);
        // Six numbers for each hit. The count starts at -1, and a negative one is raised to 0 here
        // so that a failed cast cannot ask for a huge vector.
        std::vector<double> values(6 * static_cast<std::size_t>(std::max<LONG>(count, 0)));
        if (count > 0)
        {
            EXPECT_EQ(m_document->GetRayHits(static_cast<LONG>(values.size()), values.data()),
                      S_OK);
        }
        std::vector<Point> points;
        // The point is the last three of a hit's six numbers; the first three are not needed here.
        for (std::size_t i = 0; i + 5 < values.size(); i += 6)
            points.push_back({values[i + 3], values[i + 4], values[i + 5]});
        return points;
    }

    static std::vector<LONG> FaceKinds(IBody* body)
    {
        LONG count = 0;
        EXPECT_EQ(body->GetFaceCount(&count), S_OK);
        std::vector<LONG> kinds;
        for (LONG i = 0; i < count; ++i)
        {
            CComPtr<IFace> face;
            LONG kind = 0;
            EXPECT_EQ(body->GetFace(i, &face), S_OK);
            EXPECT_EQ(face->GetSurfaceKind(&kind), S_OK);
            kinds.push_back(kind);
        }
        return kinds;
    }

    // Faces 0 and 1 are the caps, at the profile and at the far end of the path; the sides follow
    // from 2 in the order of the profile's curves.
    static double FaceArea(IBody* body, LONG index)
    {
        CComPtr<IFace> face;
        // No face has a negative area, so a call that leaves this unset fails the comparison.
        double area = -1.0;
        EXPECT_EQ(body->GetFace(index, &face), S_OK);
        EXPECT_EQ(face->GetArea(&area), S_OK);
        return area;
    }

    CComPtr<IModeler> m_modeler;
    CComPtr<IModelDoc2> m_document;
};

// Pointwise hands over a pair of the found and the expected point. Each coordinate may differ by
// less than 1e-9 m, a millionth of a millimetre.
MATCHER(PointNear, "")
{
    const Point& a = std::get<0>(arg);
    const Point& b = std::get<1>(arg);
    return std::abs(a[0] - b[0]) < 1e-9 && std::abs(a[1] - b[1]) < 1e-9 &&
           std::abs(a[2] - b[2]) < 1e-9;
}

struct RayCase
{
    const char* what;
    Ray ray;
    // In the order the ray meets them; empty when it must miss.
    std::vector<Point> hits;
};

class SweptBodyRays : public SweptBodyTest
{
protected:
    void Expect(IBody* body, const std::vector<RayCase>& cases) const
    {
        for (const RayCase& c : cases)
        {
            SCOPED_TRACE(c.what);
            // Pointwise also requires equal lengths, so an extra or missing hit fails, and an
            // empty list demands a clean miss.
            EXPECT_THAT(Hits(body, c.ray), ::testing::Pointwise(PointNear(), c.hits));
        }
    }
};

// A 20 x 10 mm rectangle swept 5 mm up.
TEST_F(SweptBodyRays, StraightPrismIsMetOnItsFaces)
{
    const CComPtr<IBody> body = Swept({Rectangle(0, 0, 0.02, 0.01)}, {0, 0, 0.005}, 0.0);
    ASSERT_TRUE(body);
    EXPECT_THAT(FaceKinds(body), ::testing::Each(voSurfacePlane));
    EXPECT_EQ(FaceKinds(body).size(), 6u);
    EXPECT_NEAR(FaceArea(body, 0), 2e-4, 1e-12);
    EXPECT_NEAR(FaceArea(body, 1), 2e-4, 1e-12);
    // The first side is 20 mm long and 5 mm high: 0.02 * 0.005 = 1e-4.
    EXPECT_NEAR(FaceArea(body, 2), 1e-4, 1e-12);
    // Where a ray starts inside the body, only the surface ahead of it counts: from z = 2 mm
    // upward it meets the top and not the base.
    Expect(body, {
                     {"down through it",
                      {{0.01, 0.005, 0.02}, {0, 0, -1}},
                      {{0.01, 0.005, 0.005}, {0.01, 0.005, 0}}},
                     {"up from inside", {{0.01, 0.005, 0.002}, {0, 0, 1}}, {{0.01, 0.005, 0.005}}},
                     {"beside it", {{0.021, 0.005, 0.02}, {0, 0, -1}}, {}},
                     {"across it",
                      {{-1, 0.005, 0.001}, {1, 0, 0}},
                      {{0, 0.005, 0.001}, {0.02, 0.005, 0.001}}},
                     {"above it", {{-1, 0.005, 0.006}, {1, 0, 0}}, {}},
                 });
}

// Draft atan(1/2) over 4 mm moves each side 2 mm outward at the top.
TEST_F(SweptBodyRays, DraftLeansTheSidesOutward)
{
    const double draft = std::atan(0.5);
    const CComPtr<IBody> body = Swept({Rectangle(0, 0, 0.02, 0.01)}, {0, 0, 0.004}, draft);
    ASSERT_TRUE(body);
    // Both ends of each direction move out by 2 mm, so 20 x 10 mm becomes 24 x 14 mm.
    EXPECT_NEAR(FaceArea(body, 1), 0.024 * 0.014, 1e-12);
    // The 20 mm side grows to 24 mm over a slant of sqrt(16 + 4) mm.
    EXPECT_NEAR(FaceArea(body, 2), 0.022 * std::sqrt(2e-5), 1e-12);
    // The side moves out 0.5 mm for each mm of height. At x = -1 mm the ray enters through the top
    // at z = 4 mm and leaves through the leaning side at z = 2 mm. The top ends at x = -2 mm, so x
    // = -2.1 mm misses.
    Expect(body, {
                     {"down outside the base, inside the top",
                      {{-0.001, 0.005, 0.02}, {0, 0, -1}},
                      {{-0.001, 0.005, 0.004}, {-0.001, 0.005, 0.002}}},
                     {"down beyond the top", {{-0.0021, 0.005, 0.02}, {0, 0, -1}}, {}},
                     {"across at mid height",
                      {{-1, 0.005, 0.002}, {1, 0, 0}},
                      {{-0.001, 0.005, 0.002}, {0.021, 0.005, 0.002}}},
                 });
    // A negative draft narrows the top instead: the side reaches x = 1 mm at z = 2 mm.
    const CComPtr<IBody> narrowing = Swept({Rectangle(0, 0, 0.02, 0.01)}, {0, 0, 0.004}, -draft);
    ASSERT_TRUE(narrowing);
    Expect(narrowing, {{"down inside the base, outside the top",
                        {{0.001, 0.005, 0.02}, {0, 0, -1}},
                        {{0.001, 0.005, 0.002}, {0.001, 0.005, 0}}}});
}

// The profile's plane and the path's sense: swept down from z = 10 mm, walked either way.
TEST_F(SweptBodyRays, SweepsDownwardFromAProfileWalkedClockwise)
{
    ProfileLoop clockwise;
    Line(clockwise, {0, 0, 0.01}, {0, 0.01, 0.01});
    Line(clockwise, {0, 0.01, 0.01}, {0.01, 0.01, 0.01});
    Line(clockwise, {0.01, 0.01, 0.01}, {0.01, 0, 0.01});
    Line(clockwise, {0.01, 0, 0.01}, {0, 0, 0.01});
    // A positive draft widens along the path, whichever way the path points and the loop is
    // walked. The side moves out 0.25 mm for each mm travelled, so x = -0.5 mm is reached 2 mm
    // down, at z = 8 mm.
    const CComPtr<IBody> body = Swept({clockwise}, {0, 0, -0.004}, std::atan(0.25));
    ASSERT_TRUE(body);
    // At the floor (z = 6 mm) the square reaches 1 mm further out.
    Expect(body, {{"down outside the profile",
                   {{-0.0005, 0.005, 0.02}, {0, 0, -1}},
                   {{-0.0005, 0.005, 0.008}, {-0.0005, 0.005, 0.006}}}});
}

// A circle of 5 mm sweeps a cylinder, with draft a cone; a hole in a square stays empty.
TEST_F(SweptBodyRays, CirclesSweepCylindersAndCones)
{
    const CComPtr<IBody> cylinder = Swept({Circle({0, 0, 0}, 0.005)}, {0, 0, 0.01}, 0.0);
    ASSERT_TRUE(cylinder);
    // A full circle is one curve and gives one side face, after the two caps.
    EXPECT_THAT(FaceKinds(cylinder),
                ::testing::ElementsAre(voSurfacePlane, voSurfacePlane, voSurfaceCylinder));
    EXPECT_NEAR(FaceArea(cylinder, 2), 2 * std::numbers::pi * 0.005 * 0.01, 1e-12);
    // The tangent ray touches the cylinder at a single point and must report it once, neither
    // missed nor doubled.
    Expect(cylinder,
           {{"across", {{-1, 0, 0.005}, {1, 0, 0}}, {{-0.005, 0, 0.005}, {0.005, 0, 0.005}}},
            {"tangent to it", {{-1, 0.005, 0.005}, {1, 0, 0}}, {{0, 0.005, 0.005}}}});

    // Radius 5 mm at the base, 3 mm at the top 10 mm up: 4 mm at mid height.
    const CComPtr<IBody> cone =
        Swept({Circle({0, 0, 0}, 0.005, -1.0)}, {0, 0, 0.01}, -std::atan(0.2));
    ASSERT_TRUE(cone);
    EXPECT_THAT(FaceKinds(cone),
                ::testing::ElementsAre(voSurfacePlane, voSurfacePlane, voSurfaceCone));
    Expect(cone, {{"across at mid height",
                   {{-1, 0, 0.005}, {1, 0, 0}},
                   {{-0.004, 0, 0.005}, {0.004, 0, 0.005}}}});

    const CComPtr<IBody> ring =
        Swept({Rectangle(-0.01, -0.01, 0.01, 0.01), Circle({0, 0, 0}, 0.005)}, {0, 0, 0.01}, 0.0);
    ASSERT_TRUE(ring);
    // The cap is the 20 x 20 mm square less the circle: 4e-4 - pi * 0.005 * 0.005.
    EXPECT_NEAR(FaceArea(ring, 0), 4e-4 - std::numbers::pi * 2.5e-5, 1e-12);
    // The caps must be open over the hole, so the ray down the axis meets nothing, while the one
    // across passes the outer wall, the hole's wall twice and the outer wall again.
    Expect(ring, {{"down the hole", {{0, 0, 1}, {0, 0, -1}}, {}},
                  {"across the ring",
                   {{-1, 0, 0.005}, {1, 0, 0}},
                   {{-0.01, 0, 0.005}, {-0.005, 0, 0.005}, {0.005, 0, 0.005}, {0.01, 0, 0.005}}}});
}

// Rounded corners follow the draft as cones; a ray along the diagonal meets the corner.
TEST_F(SweptBodyRays, RoundedCornersLeanWithTheDraft)
{
    const CComPtr<IBody> body = Swept({RoundedRectangle()}, {0, 0, 0.004}, std::atan(0.25));
    ASSERT_TRUE(body);
    const std::vector<LONG> kinds = FaceKinds(body);
    // The four arcs give the cones; the four straight sides and the two caps give the six planes.
    EXPECT_EQ(std::ranges::count(kinds, voSurfaceCone), 4);
    EXPECT_EQ(std::ranges::count(kinds, voSurfacePlane), 6);
    // At mid height the corner about (2, 2) mm has a radius of 2.5 mm; the ray leaves
    // through the long side, 0.5 mm beyond y = 10 mm.
    const double reach = 0.002 - 0.0025 / std::sqrt(2.0);
    // The corner keeps its centre while its radius grows from 2 to 2.5 mm, so the entry is at 2 -
    // 2.5 / sqrt(2), about 0.232 mm, in both x and y.
    Expect(body, {{"into the corner along the diagonal",
                   {{-0.01, -0.01, 0.002}, {1, 1, 0}},
                   {{reach, reach, 0.002}, {0.0105, 0.0105, 0.002}}}});
}

struct FailureCase
{
    const char* what;
    std::vector<ProfileLoop> loops;
    Point path;
    double draft;
    HRESULT expected;
};

TEST_F(SweptBodyTest, RefusesProfilesItCannotSweep)
{
    ProfileLoop open;
    Line(open, {0, 0, 0}, {0.01, 0, 0});
    Line(open, {0.01, 0, 0}, {0.01, 0.01, 0});
    ProfileLoop tilted = Rectangle(0, 0, 0.01, 0.01);
    // Index 6 is the z of the first line's end; the second line still starts at z = 0.
    tilted.values[6] = 0.001; // the first line ends above the plane
    // A quarter disc: the arc about the origin meets both lines at right angles, unlike the
    // tangent arcs of RoundedRectangle.
    ProfileLoop squareWithArc;
    Line(squareWithArc, {0, 0, 0}, {0.01, 0, 0});
    Arc(squareWithArc, {0.01, 0, 0}, {0, 0.01, 0}, {0, 0, 0}, {0, 0, 1});
    Line(squareWithArc, {0, 0.01, 0}, {0, 0, 0});
    ProfileLoop unknownKind = Rectangle(0, 0, 0.01, 0.01);
    // Index 0 is the first curve's kind. The rest of the loop stays a valid rectangle, so nothing
    // but the kind can cause the refusal.
    unknownKind.values[0] = 7;
    // A profile with no curves to look at gives E_INVALIDARG; curves, paths or drafts that make no
    // body give VO_E_BADGEOMETRY. In the closing cases a draft of atan(0.2) over 10 mm moves the
    // sides in by 2 mm, more than the 1 mm from the middle of the square, or of the circle, to its
    // edge.
    const FailureCase cases[] = {
        {"an open loop", {open}, {0, 0, 0.01}, 0.0, VO_E_BADGEOMETRY},
        {"a point off the plane", {tilted}, {0, 0, 0.01}, 0.0, VO_E_BADGEOMETRY},
        {"a path along the plane",
         {Rectangle(0, 0, 0.01, 0.01)},
         {0.01, 0, 0},
         0.0,
         VO_E_BADGEOMETRY},
        {"a slanted path", {Rectangle(0, 0, 0.01, 0.01)}, {0.01, 0, 0.01}, 0.0, VO_E_BADGEOMETRY},
        {"no path", {Rectangle(0, 0, 0.01, 0.01)}, {0, 0, 0}, 0.0, VO_E_BADGEOMETRY},
        {"a draft that closes the square",
         {Rectangle(0, 0, 0.002, 0.002)},
         {0, 0, 0.01},
         -std::atan(0.2),
         VO_E_BADGEOMETRY},
        {"a draft that closes the circle",
         {Circle({0, 0, 0}, 0.001)},
         {0, 0, 0.01},
         -std::atan(0.2),
         VO_E_BADGEOMETRY},
        {"a right-angle draft",
         {Rectangle(0, 0, 0.01, 0.01)},
         {0, 0, 0.01},
         std::numbers::pi / 2,
         VO_E_BADGEOMETRY},
        {"an arc at a corner with draft", {squareWithArc}, {0, 0, 0.01}, 0.1, VO_E_BADGEOMETRY},
        {"an unknown curve kind", {unknownKind}, {0, 0, 0.01}, 0.0, VO_E_BADGEOMETRY},
        {"no loops", {}, {0, 0, 0.01}, 0.0, E_INVALIDARG},
        {"an empty loop", {ProfileLoop{}}, {0, 0, 0.01}, 0.0, E_INVALIDARG},
    };
    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CComPtr<IBody> body;
        EXPECT_EQ(Sweep(c.loops, c.path, c.draft, body), c.expected);
        EXPECT_FALSE(body);
    }
    // The same arc corner sweeps without draft.
    CComPtr<IBody> straight;
    EXPECT_EQ(Sweep({squareWithArc}, {0, 0, 0.01}, 0.0, straight), S_OK);

    const LONG size = 4;
    const double path[3] = {0, 0, 0.01};
    IBody* body = Sentinel<IBody>();
    EXPECT_EQ(m_modeler->CreateSweptBody(1, &size, nullptr, path, 0.0, &body), E_POINTER);
    // A failing call must still set its out pointer to null, so that a caller does not release
    // something it never received.
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(m_modeler->CreateSweptBody(1, &size, path, path, 0.0, nullptr), E_POINTER);
}

// The body keeps its part alive: its faces lead back to it after the modeller is gone.
TEST_F(SweptBodyTest, FacesLeadBackToTheirBody)
{
    const CComPtr<IBody> body = Swept({Rectangle(0, 0, 0.02, 0.01)}, {0, 0, 0.005}, 0.0);
    ASSERT_TRUE(body);
    m_modeler.Release();
    CComPtr<IFace> face;
    ASSERT_EQ(body->GetFace(3, &face), S_OK);
    CComPtr<IBody> owner;
    ASSERT_EQ(face->GetBody(&owner), S_OK);
    // Compares COM identity through IUnknown, so it holds even if the two interface pointers
    // differ.
    EXPECT_TRUE(owner.IsEqualObject(body));
    LONG edges = 0;
    EXPECT_EQ(body->GetEdgeCount(&edges), S_OK);
    // Four edges around each cap and four joining them.
    EXPECT_EQ(edges, 12);
    LONG faceId = 0, bodyId = 0;
    EXPECT_EQ(face->GetId(&faceId), S_OK);
    EXPECT_EQ(body->GetId(&bodyId), S_OK);
    // The face fetched at index 3 has id 4: ids here start at 1, indexes at 0.
    EXPECT_EQ(faceId, 4);
    EXPECT_EQ(bodyId, 1);
}
} // namespace
} // namespace vortell::test
