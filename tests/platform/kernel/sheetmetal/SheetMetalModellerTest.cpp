/*
 * Checks the sheet metal geometry wrappers against small parts whose answers can be worked out by
 * hand. The tests take faces and edges from a HostPart built from a part's JSON, wrap them in the
 * MOD_ and MIL classes and query convexity, closest points, planes and surfaces. The convexity,
 * closest point and projection checks run from tables, where one row gives one named test. The
 * last groups use plain points and vectors and need no part.
 */
#include <FRPosition.h>
#include <HostPart.h>
#include <MILEdge.h>
#include <MILFace.h>
#include <MILSurface.h>
#include <MODENT_LIST.h>
#include <MOD_COEDGE.h>
#include <MOD_FACE.h>
#include <MOD_LOOP.h>
#include <SheetMetalParts.h>
#include <SolidShapes.h>

#include "../ExpectNear.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>

namespace
{
using namespace qelvane::test;
using nlohmann::json;

// The coedge of the face's loops whose other face is `partner` (an empty partner: the
// coedge of an edge that bounds the face alone).
std::optional<MOD_COEDGE> CoedgeTowards(IFace* face, IFace* partner)
{
    // A face can have several loops, so they are searched in the host's order and the first match
    // wins. When several edges lead to the same partner, the caller gets the earliest one.
    LONG loops = 0;
    face->GetLoopCount(&loops);
    for (LONG i = 0; i < loops; ++i)
    {
        CComPtr<ILoop> loop;
        face->GetLoop(i, &loop);
        MODENT_LIST coedges;
        MOD_LOOP(loop).all_coedges(coedges);
        for (int c = 0; c < coedges.count(); ++c)
        {
            const MOD_COEDGE coedge(coedges[c]);
            // Faces are matched by interface pointer, not by shape. An outer edge reports a null
            // owner, which is why a null partner finds it.
            if (coedge.owner_face_partner().data() == partner)
                return coedge;
        }
    }
    return std::nullopt;
}

// An L-shaped block 20 x 20 with a 10 x 10 step cut out of its top right, 5 deep: the step's
// floor meets the wall above it at an inside corner.
json SteppedBlock()
{
    PartBuilder part;
    Profile step{{0, 0.005, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0, {}, 0.005, "back", "front"};
    // The outline runs (0, 0), (20, 0), (20, 10), (10, 10), (10, 20), (0, 20) in millimetres and
    // closes at its start. The floor and the wall meet at (10, 10), the one corner that turns
    // inwards. Each step's id names the face swept from it, and the case table looks faces up by
    // these ids.
    step.steps = {ProfileStep::Line("bottom", 0.02, 0),   ProfileStep::Line("right", 0.02, 0.01),
                  ProfileStep::Line("floor", 0.01, 0.01), ProfileStep::Line("wall", 0.01, 0.02),
                  ProfileStep::Line("top", 0, 0.02),      ProfileStep::Line("left", 0, 0)};
    Sweep(part.AddBody(), step);
    return part.Json();
}

// Two squares side by side in the plane z = 0, alone: an open sheet without thickness.
json TwoSquares()
{
    PartBuilder part;
    BodyBuilder& body = part.AddBody();
    // The outline ends where it began, so the loop is closed. With x = 0 and x = 1 both squares
    // have a side from (1, 0, 0) to (1, 1, 0), and the SamePlane case relies on that side being
    // found as an edge between them.
    const auto square = [&](const std::string& id, double x)
    {
        body.Plane(id, {0, 0, 1},
                   {{x, 0, 0},
                    {LoopStep::Line({x + 1, 0, 0}), LoopStep::Line({x + 1, 1, 0}),
                     LoopStep::Line({x, 1, 0}), LoopStep::Line({x, 0, 0})}});
    };
    square("a", 0);
    square("b", 1);
    return part.Json();
}

struct ConvexityCase
{
    const char* name;
    // Held as a function so that the part is built when its test runs, not while the static table
    // is being set up.
    std::function<json()> part;
    const char* face;
    const char* partner; // empty: the edge bounds the face alone
    int convexity;
    double angle;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name for the
// parameter, not its raw bytes.
void PrintTo(const ConvexityCase& convexityCase, std::ostream* out)
{
    *out << convexityCase.name;
}

const double kRightAngle = std::numbers::pi / 2;

// The answer belongs to the face asked, not only to the edge. webBottom towards rightBendOuter is
// tangent convex, while the same pair asked from the curved side is unknown. Tangent, open and
// unknown edges all expect the angle 0.
const ConvexityCase kConvexityCases[] = {
    {"SheetSide", BentBracket, "webTop", "sideA", MIL_CONVEX, kRightAngle},
    {"FreeEnd", BentBracket, "leftEnd", "leftInner", MIL_CONVEX, kRightAngle},
    {"BendCurvingIntoTheSheet", BentBracket, "webTop", "leftBendOuter", MIL_TANGENT_CONVEX, 0},
    {"OutsideOfABend", BentBracket, "webBottom", "rightBendOuter", MIL_TANGENT_CONVEX, 0},
    {"InsideOfABend", BentBracket, "webTop", "rightBendInner", MIL_TANGENT_CONCAVE, 0},
    {"InsideOfAHem", BentBracket, "flangeOuter", "hemInner", MIL_TANGENT_CONCAVE, 0},
    {"InsideCorner", SteppedBlock, "floor", "wall", MIL_CONCAVE, kRightAngle},
    {"SamePlane", TwoSquares, "a", "b", MIL_TANGENT_FLAT, 0},
    {"EdgeOfOneFace", TwoSquares, "a", "", MIL_OPEN, 0},
    {"CurvedFace", BentBracket, "rightBendOuter", "webBottom", MIL_CONVEXITY_UNKNOWN, 0},
};

class Convexity : public testing::TestWithParam<ConvexityCase>
{
};

TEST_P(Convexity, AtTheMiddleOfTheEdge)
{
    const ConvexityCase& c = GetParam();
    const HostPart part(c.part());
    // An empty name turns into a null partner, the form in which CoedgeTowards takes an edge that
    // bounds the face alone.
    const CComPtr<IFace> partner = *c.partner ? part.face(0, c.partner) : nullptr;
    const auto coedge = CoedgeTowards(part.face(0, c.face), partner);
    // Has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(coedge);
    // No case expects -1, so a call that leaves the angle unset fails even where the convexity is
    // right.
    double angle = -1;
    EXPECT_EQ(coedge->edge_mid_convexity(angle), c.convexity);
    EXPECT_NEAR(angle, c.angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, Convexity, testing::ValuesIn(kConvexityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A half disc of radius 1: the diameter from (-1, 0, 0) to (1, 0, 0), then the arc back
// over +y.
struct ClosestCase
{
    const char* name;
    FRPosition from;
    bool onArc;
    FRPosition closest;
    double param;
};

void PrintTo(const ClosestCase& closestCase, std::ostream* out)
{
    *out << closestCase.name;
}

// On the line the parameter is the length from its start: x = 0.5 lies 0.5 - (-1) = 1.5 along it,
// and points past the end are clamped to 2. On the arc it is the angle from (1, 0, 0). For (-0.5,
// -2, 1) the squared distances to the ends are 5.25 and 7.25, so the end at pi wins. From the axis
// the whole arc is equally far, and the start is expected.
const ClosestCase kClosestCases[] = {
    {"BesideTheLine", {0.5, -1, 0}, false, {0.5, 0, 0}, 1.5},
    {"BeyondTheLine", {3, 0, 2}, false, {1, 0, 0}, 2},
    {"BesideTheArc", {0, 2, 0}, true, {0, 1, 0}, std::numbers::pi / 2},
    {"BelowTheArcTakesTheNearerEnd", {-0.5, -2, 1}, true, {-1, 0, 0}, std::numbers::pi},
    {"OnTheArcsAxisTakesItsStart", {0, 0, 3}, true, {1, 0, 0}, 0},
};

class ClosestPoint : public testing::TestWithParam<ClosestCase>
{
};

TEST_P(ClosestPoint, OfALineAndAnArc)
{
    PartBuilder builder;
    builder.AddBody().Plane(
        "disc", {0, 0, 1},
        {{-1, 0, 0}, {LoopStep::Line({1, 0, 0}), LoopStep::Arc({-1, 0, 0}, {0, 0, 0}, {0, 0, 1})}});
    const HostPart part(builder.Json());
    CComPtr<IEdge> edge;
    // Relies on the edges being numbered in the order of the loop's steps: 0 is the diameter, 1
    // the arc.
    part.body(0)->GetEdge(GetParam().onArc ? 1 : 0, &edge);

    FRPosition closest;
    double param = -1;
    ASSERT_TRUE(MILEdge(MOD_EDGE(edge)).GetClosestPointOn(GetParam().from, closest, param));
    ExpectNear(closest, GetParam().closest, 1e-12);
    EXPECT_NEAR(param, GetParam().param, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosestPoint, testing::ValuesIn(kClosestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetMetalModeller, ANullEdgeHasNoClosestPoint)
{
    // The outputs start with recognisable values, so the exact comparisons below show that a
    // failed call leaves both untouched.
    FRPosition closest(1, 2, 3);
    double param = 7;
    EXPECT_FALSE(MILEdge(MOD_EDGE()).GetClosestPointOn({0, 0, 0}, closest, param));
    ExpectNear(closest, FRPosition(1, 2, 3), 0);
    EXPECT_EQ(param, 7);
}

TEST(SheetMetalModeller, FacesGiveTheirPlanesLoopsAndSurfaces)
{
    const HostPart part(BentBracket());
    const MOD_FACE top(part.face(0, "webTop"));
    FRPosition point;
    FRUnitVector normal;
    ASSERT_TRUE(top.geometry().get_plane_params(point, normal));
    EXPECT_NEAR(point.z(), 0.002, 1e-12);
    ExpectNear(normal, FRVector(0, 0, 1), 1e-12);
    EXPECT_EQ(top.analytic_type(), MIL_SURF_PLANE);
    // The inner loops are the openings in the web, so the outer boundary is not counted among the
    // four.
    EXPECT_EQ(MILFace(top).GetNumNDGIntLoops(), 4);
    EXPECT_FALSE(top.external_loop().isNULL());
    EXPECT_TRUE(top.body().data() != nullptr);

    const MOD_FACE bend(part.face(0, "rightBendInner"));
    EXPECT_EQ(bend.analytic_type(), MIL_SURF_CYLINDER);
    // A cylinder has no plane to give, so the call must return false and not fill in some tangent
    // plane.
    EXPECT_FALSE(bend.geometry().get_plane_params(point, normal));
    EXPECT_FALSE(MILFace(bend).is_planar());

    // Ordered as the host numbers the faces; equal when they are one host face.
    EXPECT_TRUE(MOD_FACE(part.face(0, "leftEnd")) < top);
    EXPECT_TRUE(MILFace(top) == MILFace(part.face(0, "webTop")));
    EXPECT_FALSE(MILFace(top) == MILFace(bend));
    // Two separately made wrappers of one geometry have to compare equal, so identity of the
    // wrapper object is not enough. The web's bottom is a plane as well, so the surface type alone
    // does not decide it either.
    EXPECT_TRUE(MILSurface(top.geometry()).IsSameSurface(MILSurface(top.geometry())));
    EXPECT_FALSE(MILSurface(top.geometry())
                     .IsSameSurface(MILSurface(MOD_FACE(part.face(0, "webBottom")).geometry())));
}

struct ProjectionCase
{
    const char* name;
    FRPosition point;
    FRPosition result;
    bool onPlane;
};

void PrintTo(const ProjectionCase& projectionCase, std::ostream* out)
{
    *out << projectionCase.name;
}

// On the line through (1, 1, 0) along (0, 0, 2) and on the plane through it with that normal.
const ProjectionCase kProjectionCases[] = {
    {"OntoTheLine", {4, 5, 6}, {1, 1, 6}, false},
    {"OntoThePlane", {4, 5, 6}, {4, 5, 0}, true},
    {"PointOnTheLineStays", {1, 1, -3}, {1, 1, -3}, false},
};

class Projection : public testing::TestWithParam<ProjectionCase>
{
};

TEST_P(Projection, FindsTheFootOfThePerpendicular)
{
    const FRPosition through(1, 1, 0);
    // The length 2 is deliberate in its effect: from (1, 1, 0) to (4, 5, 6) the dot product with
    // it is 12, and unless that is divided by the squared length 4 the foot lands at z = 24
    // instead of 6.
    const FRVector along(0, 0, 2);
    const ProjectionCase& c = GetParam();
    ExpectNear(c.onPlane ? c.point.project_on_plane(through, along)
                         : c.point.project(through, along),
               c.result, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, Projection, testing::ValuesIn(kProjectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetMetalGeometry, DistancesAndTolerances)
{
    EXPECT_DOUBLE_EQ(FRPosition(0, 0, 0).distance({3, 4, 0}), 5);
    EXPECT_TRUE(POSEQ({0, 0, 0}, {0, 0, 0.9e-6}, 1e-6));
    // The tolerance itself is excluded: points exactly 1e-6 apart already count as different.
    EXPECT_FALSE(POSEQ({0, 0, 0}, {0, 0, 1e-6}, 1e-6));
    // A zero direction has no line and no plane: the point stays where it is.
    ExpectNear(FRPosition(1, 2, 3).project_on_plane({0, 0, 0}, FRVector()), FRPosition(1, 2, 3), 0);
    // Zero is judged with a tolerance, so a vector of length 1e-7 has no usable direction.
    EXPECT_TRUE(FRVector(1e-7, 0, 0).is_zero());
    // Normalising a zero vector gives zero again and not the NaN that a division by its length
    // would produce.
    EXPECT_TRUE(FRVector(0, 0, 0).normalize().is_zero());
    ExpectNear(FRVector(0, 3, 4).normalize(), FRVector(0, 0.6, 0.8), 1e-12);
}
} // namespace
