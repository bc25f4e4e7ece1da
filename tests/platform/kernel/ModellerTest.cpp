/*
 * Checks the wrappers around the host's COM geometry: the lists of edges and faces, coedge and
 * curve parameters, simplified surfaces, axial extents, bounding boxes, and sheets built from
 * edges and then swept. Tests on the fixture take shapes by body index and name from a JSON part
 * and compare the answers with known coordinates. The ModellerReferences and ModellerReads tests
 * instead count live objects, references and geometry reads once the wrappers have gone out of
 * scope. The sweep test alone changes shared state: it gives the global mil_modeler a modeller and
 * must take it back, because its own first half expects none to be held.
 */
#include "CountingEntities.h"
#include "ExpectNear.h"

#include <HostPart.h>
#include <MILBody.h>
#include <MILFace.h>
#include <MILSheet.h>
#include <MIL_MODELER.h>
#include <MODENT_LIST.h>
#include <MOD_BODY.h>
#include <MOD_EDGE.h>
#include <MOD_FACE.h>

#include <vortell/HostDiagnostics.h>

#include <gtest/gtest.h>

#include <numbers>

namespace
{
using qelvane::test::HostPart;

constexpr double kPi = std::numbers::pi;
// Lengths are in metres, so this allows a nanometre; the same bound serves for the components of
// unit vectors.
constexpr double kTolerance = 1e-9;

// A null face gives 0, so ids can be compared without a null check first, but two null faces
// compare as equal.
LONG IdOf(IFace* face)
{
    LONG id = 0;
    if (face != nullptr)
        face->GetId(&id);
    return id;
}

// GoogleTest builds a new fixture for each test, so each one loads its own copy of the part and
// cannot disturb another's shapes.
class Modeller : public testing::Test
{
protected:
    HostPart m_part{"modeller-shapes.json"};
};
} // namespace

TEST_F(Modeller, BodyListsItsEdgesAndFaces)
{
    MODENT_LIST edges, faces;
    MOD_BODY(m_part.body(0)).all_edges(edges);
    MOD_BODY(m_part.body(0)).all_faces(faces);
    ASSERT_EQ(edges.count(), 6);
    ASSERT_EQ(faces.count(), 4);
    EXPECT_TRUE(MOD_EDGE(edges[0]).edge() == m_part.edge(0, "bottom-arc"));
    // The list hands out its entries under a more general interface, so the entry is queried for
    // IFace before a MOD_FACE is made from it.
    EXPECT_TRUE(MOD_FACE(CComQIPtr<IFace>(faces[3])).face() == m_part.face(0, "flat-side"));

    MOD_BODY none;
    EXPECT_TRUE(none.isNULL());
    // A null body returns without clearing the list, so the 6 edges of the earlier call are still
    // there.
    none.all_edges(edges);
    EXPECT_EQ(edges.count(), 6);
}

TEST_F(Modeller, ArcCoedgeGivesAnglesPointsAndFaces)
{
    const MOD_COEDGE coedge = MOD_EDGE(m_part.edge(0, "bottom-arc")).coedge();
    ASSERT_FALSE(coedge.isNULL());
    // The centre starts away from the origin, so the check below passes only if the call wrote to
    // it.
    FRPosition centre(9, 9, 9);
    EXPECT_EQ(coedge.analytic_curve_type(centre), MIL_CURVE_CIRCLE);
    ExpectNear(centre, FRPosition(0, 0, 0), kTolerance);

    double t0 = -1, t1 = -1;
    FRPosition start, end;
    ASSERT_TRUE(coedge.start_end_params_pos(t0, t1, start, end));
    EXPECT_NEAR(t0, 0.0, 1e-12);
    // The arc is half a circle of radius 0.01 about the origin: it runs from (0.01, 0, 0) at angle
    // 0 to (-0.01, 0, 0) at pi.
    EXPECT_NEAR(t1, kPi, 1e-9);
    ExpectNear(start, FRPosition(0.01, 0, 0), kTolerance);
    ExpectNear(end, FRPosition(-0.01, 0, 0), kTolerance);
    // The angle turns about the normal (+z) from the start point.
    ExpectNear(coedge.param_pos(t0), start, kTolerance);
    // A quarter turn gives (0.01 cos(pi/2), 0.01 sin(pi/2), 0), that is (0, 0.01, 0); a turn the
    // other way would give a negative y.
    ExpectNear(coedge.param_pos(kPi / 2), FRPosition(0, 0.01, 0), kTolerance);
    ExpectNear(coedge.param_pos(t1), end, kTolerance);

    // face() is the face this coedge bounds and partner_face() the one across the same edge. Ids
    // are compared, so the two pointers need not be the same.
    EXPECT_EQ(IdOf(coedge.face().face()), IdOf(m_part.face(0, "half-cylinder")));
    EXPECT_EQ(IdOf(coedge.partner_face().face()), IdOf(m_part.face(0, "bottom")));
}

TEST_F(Modeller, ClosedCircleSpansAFullTurnAndEndsWhereItStarts)
{
    const MOD_COEDGE coedge = MOD_EDGE(m_part.edge(1, "shaft-top")).coedge();
    double t0 = -1, t1 = -1;
    FRPosition start, end;
    ASSERT_TRUE(coedge.start_end_params_pos(t0, t1, start, end));
    // Only the span is fixed, not the angle at which the circle starts, so the checks below count
    // from t0 instead of from 0.
    EXPECT_NEAR(t1 - t0, 2 * kPi, 1e-9);
    // Start and end must be exactly equal here, while the point computed a full turn later may
    // differ by rounding.
    EXPECT_TRUE(start == end);
    ExpectNear(coedge.param_pos(t0 + 2 * kPi), start, kTolerance);
    // Half a turn leads to the opposite point, one diameter away: 2 * 0.01 = 0.02.
    EXPECT_NEAR((coedge.param_pos(t0 + kPi) - start).len(), 0.02, 1e-9);

    const MOD_CURVE curve = MOD_EDGE(m_part.edge(1, "shaft-top")).curve();
    FRPosition centre;
    FRUnitVector normal;
    double radius = 0;
    ASSERT_TRUE(curve.getCircleParams(centre, normal, radius));
    ExpectNear(centre, FRPosition(0, 0, 0.05), kTolerance);
    ExpectNear(normal, FRVector(0, 0, 1), kTolerance);
    EXPECT_DOUBLE_EQ(radius, 0.01);
}

TEST_F(Modeller, LineCoedgeAndCurve)
{
    const MOD_EDGE edge(m_part.edge(0, "right-line"));
    // A line has no centre and must leave this argument as it was, hence the odd starting value
    // that is checked again after the call.
    FRPosition centre(7, 7, 7);
    EXPECT_EQ(edge.coedge().analytic_curve_type(centre), MIL_CURVE_LINE);
    ExpectNear(centre, FRPosition(7, 7, 7), kTolerance);
    // A line's parameter is the distance from its start: 0.005 along +z from (0.01, 0, 0) gives
    // (0.01, 0, 0.005).
    ExpectNear(edge.coedge().param_pos(0.005), FRPosition(0.01, 0, 0.005), kTolerance);
    FRUnitVector normal;
    double radius = 0;
    EXPECT_EQ(edge.curve().type(), MIL_CURVE_LINE);
    EXPECT_FALSE(edge.curve().getCircleParams(centre, normal, radius));

    // A face is no curve.
    const MOD_CURVE notACurve(static_cast<IUnknown*>(m_part.face(0, "top").p));
    EXPECT_TRUE(notACurve.isNULL());
    EXPECT_EQ(notACurve.type(), MIL_CURVE_NONE);
}

TEST_F(Modeller, SimplifiedSurfacesGiveKindAndAxis)
{
    // hasAxis is the expected return value of GetSimplifiedSurfParams; point and direction are
    // what it must write, even when it returns false.
    struct Case
    {
        int body;
        const char* face;
        MILSurfaceType type;
        bool hasAxis;
        FRPosition point;
        FRVector direction;
    };
    // A cylinder is reported as a cone. A plane returns false and has its point and direction set
    // to zero. A sphere returns true with its centre as the point, but with a zero direction,
    // since it has no axis of its own.
    const Case cases[] = {
        {0, "half-cylinder", MIL_SURF_CONE, true, {0, 0, 0}, {0, 0, 1}},
        {0, "bottom", MIL_SURF_PLANE, false, {}, {}},
        {2, "torus", MIL_SURF_TORUS, true, {0, 0, 0}, {0, 0, 1}},
        {2, "revolution", MIL_SURF_REVOLUTION, true, {0, 0, 0.1}, {0, 0, 1}},
        {2, "sphere", MIL_SURF_SPHERE, true, {0, 0, 0.3}, {0, 0, 0}},
        {2, "cone", MIL_SURF_CONE, true, {0, 0, 0.2}, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.face);
        const MILFace face(m_part.face(c.body, c.face));
        MILSurfaceType type = MIL_SURF_NONE;
        // Both outputs start with values that no case expects, so one left unwritten fails the
        // comparison.
        FRPosition point(5, 5, 5);
        FRUnitVector direction(1, 1, 1);
        EXPECT_EQ(face.GetSimplifiedSurfParams(type, point, direction), c.hasAxis);
        EXPECT_EQ(type, c.type);
        ExpectNear(point, c.point, kTolerance);
        ExpectNear(direction, c.direction, kTolerance);
        EXPECT_EQ(face.GetSimplifiedSurfaceType2(), c.type);
        // True here only means that the face has a known kind; it holds for the plane too, for
        // which GetSimplifiedSurfParams returns false.
        EXPECT_TRUE(face.GetSimplifiedSurfaceType(type));
        EXPECT_EQ(MOD_FACE(m_part.face(c.body, c.face)).geometry().type(), c.type);
    }
    // Starts as a plane to show that a null face resets the output to MIL_SURF_NONE as well as
    // returning false.
    MILSurfaceType type = MIL_SURF_PLANE;
    EXPECT_FALSE(MILFace(MOD_FACE()).GetSimplifiedSurfaceType(type));
    EXPECT_EQ(type, MIL_SURF_NONE);
}

TEST_F(Modeller, AxialExtentsOfSurfacesOfRevolution)
{
    FRPosition low, high;
    double axial = 0, radial = 0;

    // low and high are points on the axis at the two ends of the face, axial is the distance
    // between them and radial is the radius: here z runs from 0 to 0.02 at radius 0.01.
    ASSERT_TRUE(MOD_FACE(m_part.face(0, "half-cylinder"))
                    .getConeParamsAxialExtents(low, high, axial, radial));
    ExpectNear(low, FRPosition(0, 0, 0), kTolerance);
    ExpectNear(high, FRPosition(0, 0, 0.02), kTolerance);
    EXPECT_NEAR(axial, 0.02, 1e-12);
    EXPECT_NEAR(radial, 0.01, 1e-12);

    ASSERT_TRUE(
        MOD_FACE(m_part.face(2, "torus")).getTorusParamsAxialExtents(low, high, axial, radial));
    ExpectNear(low, FRPosition(0, 0, 0), kTolerance);
    ExpectNear(high, FRPosition(0, 0, 0.005), kTolerance);
    EXPECT_NEAR(radial, 0.025, 1e-12);

    // The axial extent is the difference of the two heights: 0.13 - 0.1 = 0.03.
    ASSERT_TRUE(MILFace(m_part.face(2, "revolution"))
                    .GetRevolveParamsAxialExtents(low, high, axial, radial));
    ExpectNear(low, FRPosition(0, 0, 0.1), kTolerance);
    ExpectNear(high, FRPosition(0, 0, 0.13), kTolerance);
    EXPECT_NEAR(axial, 0.03, 1e-12);
    EXPECT_NEAR(radial, 0.015, 1e-12);

    // A sphere is measured along the direction it is given: the rim's extremes along x.
    const MOD_FACE sphere(m_part.face(2, "sphere"));
    ASSERT_TRUE(
        sphere.getSphereParamsAxialExtents(FRUnitVector(1, 0, 0), low, high, axial, radial));
    ExpectNear(low, FRPosition(-0.01, 0, 0.3), kTolerance);
    ExpectNear(high, FRPosition(0.01, 0, 0.3), kTolerance);
    EXPECT_NEAR(axial, 0.02, 1e-12);
    // A default direction names no line to measure along, so the query is refused.
    EXPECT_FALSE(sphere.getSphereParamsAxialExtents(FRUnitVector(), low, high, axial, radial));

    // Each query answers only its own kind.
    EXPECT_FALSE(
        MOD_FACE(m_part.face(2, "torus")).getConeParamsAxialExtents(low, high, axial, radial));
    EXPECT_FALSE(MILFace(m_part.face(0, "half-cylinder"))
                     .GetRevolveParamsAxialExtents(low, high, axial, radial));
}

TEST_F(Modeller, ExternalLoopsAreCountedByKind)
{
    EXPECT_EQ(MOD_FACE(m_part.face(0, "half-cylinder")).num_external_loops(), 1);
    // One face can have several external loops; a null face, checked last, has none.
    EXPECT_EQ(MOD_FACE(m_part.face(1, "shaft-side")).num_external_loops(), 2);
    EXPECT_EQ(MOD_FACE(m_part.face(2, "plate")).num_external_loops(), 1);
    EXPECT_EQ(MOD_FACE().num_external_loops(), 0);
}

TEST_F(Modeller, BodyBoxReachesTheArcsExtremes)
{
    // Both ends of the arc lie at y = 0, so a box built from end points alone would be flat in y;
    // the 0.01 comes from the arc's quarter point.
    const FRBox box = MILBody(MOD_BODY(m_part.body(0))).GetBox();
    ExpectNear(box.low(), FRPosition(-0.01, 0, 0), kTolerance);
    ExpectNear(box.high(), FRPosition(0.01, 0.01, 0.02), kTolerance);
    EXPECT_TRUE(MILBody(MOD_BODY()).GetBox().is_empty());
}

TEST(ModellerReferences, WrappersAndListsReleaseWhatTheyHold)
{
    // Counted before the part is loaded. The part, lists and wrappers all live in the inner block,
    // so the count must be back to this value once it closes.
    const LONG before = VortellLiveObjectCount();
    {
        HostPart part("modeller-shapes.json");
        MODENT_LIST faces;
        MOD_BODY body(part.body(2));
        body.all_faces(faces);
        MODENT_LIST copy(faces);
        copy = faces;
        // The body has five faces, so the copy is left with four. Removing an entry must give up
        // just the copy's own reference.
        copy.remove(0);
        EXPECT_EQ(copy.count(), 4);
        // Braces are needed: with parentheses this line would be parsed as the declaration of a
        // function.
        MOD_FACE face{CComQIPtr<IFace>(faces[0])};
        MOD_FACE other = face;
        // Assigning a null wrapper must release the face that other held, while face keeps its own
        // reference.
        other = MOD_FACE();
        const MOD_COEDGE coedge = MOD_EDGE(part.edge(2, "hole-rim")).coedge();
        // The hole's rim borders a single face, so there is a face on the coedge's side and none
        // across the edge.
        EXPECT_TRUE(coedge.partner_face().isNULL());
        EXPECT_FALSE(coedge.face().isNULL());
    }
    EXPECT_EQ(VortellLiveObjectCount(), before);
}

// The coedge reads its edge's geometry once and the curve it hands out shares it, so a
// circle is not read again for each query.
TEST(ModellerReads, AnEdgesGeometryIsReadOnceForItsCoedgeAndCurve)
{
    // These objects live on the stack with a reference count of 1, so the wrappers must balance
    // their references and be gone before the objects are. The edge comes first because the coedge
    // points to it.
    CountingCircleEdge edge;
    CountingCoedge use(&edge);
    {
        const MOD_COEDGE coedge(&use);
        FRPosition centre(5, 5, 5);
        EXPECT_EQ(coedge.analytic_curve_type(centre), MIL_CURVE_CIRCLE);
        ExpectNear(centre, FRPosition(0, 0, 0), kTolerance);
        double t0 = -1, t1 = -1;
        FRPosition start, end;
        ASSERT_TRUE(coedge.start_end_params_pos(t0, t1, start, end));
        // The counting edge is a quarter of a unit circle, from angle 0 to pi/2, ending at (0, 1,
        // 0).
        EXPECT_NEAR(t1, kPi / 2, 1e-12);
        ExpectNear(coedge.param_pos(kPi / 2), FRPosition(0, 1, 0), kTolerance);

        // The curve is taken from a temporary copy of the coedge, so the counts below also prove
        // that a copy reads nothing again and that the curve stays usable after its coedge is
        // gone.
        const MOD_CURVE curve = MOD_COEDGE(coedge).curve();
        FRUnitVector normal;
        double radius = 0;
        ASSERT_TRUE(curve.getCircleParams(centre, normal, radius));
        EXPECT_EQ(radius, 1.0);
        ASSERT_TRUE(curve.get_end_points(start, end));
        ExpectNear(end, FRPosition(0, 1, 0), kTolerance);
        EXPECT_EQ(curve.type(), MIL_CURVE_CIRCLE);

        // The kind, the angles, the points and the circle's parameters were all asked for above,
        // through both coedge and curve, yet the edge was read once for each counter.
        EXPECT_EQ(edge.kindReads, 1);
        EXPECT_EQ(edge.circleReads, 1);
    }
    EXPECT_EQ(edge.refs, 1u);
    EXPECT_EQ(use.refs, 1u);
}

TEST(ModellerReads, TheSurfaceTypeNeedsNoParameters)
{
    CountingTorusFace face;
    // The temporary wrappers end with this statement, so the reference count checked below must
    // already be back at 1.
    EXPECT_EQ(MOD_FACE(&face).geometry().type(), MIL_SURF_TORUS);
    EXPECT_EQ(face.parameterReads, 0);
    EXPECT_EQ(face.refs, 1u);
}

TEST_F(Modeller, FaceBoxReachesItsArcsExtremes)
{
    const FRBox box = MOD_FACE(m_part.face(0, "bottom")).get_box();
    ExpectNear(box.low(), FRPosition(-0.01, 0, 0), kTolerance);
    ExpectNear(box.high(), FRPosition(0.01, 0.01, 0), kTolerance);
    EXPECT_TRUE(MOD_FACE().get_box().is_empty());
}

// The half disc at the bottom of the half cylinder, from its two edges: the arc, then the
// line back, in one loop; moved to a position and by an offset along the normal.
TEST_F(Modeller, ProfileSheetFollowsTheEdgesOfAFace)
{
    MODENT_LIST edges;
    MILFace(m_part.face(0, "bottom")).GetAllExternalEdges(edges);
    ASSERT_EQ(edges.count(), 2);
    // IsEqualObject compares COM identity, so it holds even if the two pointers were obtained
    // through different interfaces. The order matters too: the arc must come first.
    EXPECT_TRUE(CComQIPtr<IEdge>(edges[0]).IsEqualObject(m_part.edge(0, "bottom-arc")));

    // With no position and a zero offset the sheet stays in the plane of its edges. The last two
    // arguments, 1 and 0, give an external loop and an unreversed normal; the second sheet below
    // passes 0 and 1 for the opposite.
    const MOD_BODY sheet = MIL_MODELER::mil_modeler.CreateProfileSheetBody(
        edges, nullptr, 0.0, FRUnitVector(0, 0, 1), 1, 0);
    // The result is a MOD_BODY that holds a sheet and no host body, so sheet() is set and body()
    // is null.
    ASSERT_NE(sheet.sheet(), nullptr);
    EXPECT_EQ(sheet.body(), nullptr);
    ASSERT_EQ(sheet.sheet()->GetLoopCount(), 1);
    const MILLoop& loop = *sheet.sheet()->GetLoop(0);
    EXPECT_EQ(loop.IsExternal(), 1);
    ASSERT_EQ(loop.GetCoEdgeCount(), 2);
    // The loop closes: the arc ends at (-0.01, 0, 0) and the line leads from there back to the
    // arc's start at (0.01, 0, 0).
    ExpectNear(loop.GetCoEdge(0)->GetEndPos(), FRPosition(-0.01, 0, 0), kTolerance);
    ExpectNear(loop.GetCoEdge(1)->GetEndPos(), FRPosition(0.01, 0, 0), kTolerance);
    ExpectNear(sheet.sheet()->get_box().high(), FRPosition(0.01, 0.01, 0), kTolerance);

    const FRPosition level(5, 5, 0.004);
    const MOD_BODY moved = MIL_MODELER::mil_modeler.CreateProfileSheetBody(
        edges, &level, 0.001, FRUnitVector(0, 0, 1), 0, 1);
    ASSERT_NE(moved.sheet(), nullptr);
    EXPECT_EQ(moved.sheet()->GetLoop(0)->IsExternal(), 0);
    EXPECT_EQ(moved.sheet()->GetNormal({}).z(), -1.0);
    // Reversed, the normal points down: 4 mm up to the position, then 1 mm down.
    EXPECT_NEAR(moved.sheet()->get_box().low().z(), 0.003, kTolerance);

    // Three inputs give a null body: an arc that does not close, edges of which right-line runs
    // along the normal instead of across it, and an empty list.
    MODENT_LIST open;
    open.add(m_part.edge(0, "bottom-arc"));
    MODENT_LIST upright;
    upright.add(m_part.edge(0, "bottom-line"));
    upright.add(m_part.edge(0, "right-line"));
    const MODENT_LIST none;
    // The element type is spelled out because the list mixes pointers to const and non-const
    // lists, from which it cannot be deduced.
    for (const MODENT_LIST* list :
         std::initializer_list<const MODENT_LIST*>{&open, &upright, &none})
        EXPECT_TRUE(MIL_MODELER::mil_modeler
                        .CreateProfileSheetBody(*list, nullptr, 0.0, FRUnitVector(0, 0, 1), 1, 0)
                        .isNULL());
}

// A sheet sweeps into a host body only while a modeller is held; the body is the host's.
TEST_F(Modeller, SheetSweepsThroughTheHeldModeller)
{
    MODENT_LIST edges;
    MILFace(m_part.face(0, "bottom")).GetAllExternalEdges(edges);
    const MOD_BODY sheet = MIL_MODELER::mil_modeler.CreateProfileSheetBody(
        edges, nullptr, 0.0, FRUnitVector(0, 0, 1), 1, 0);
    MOD_BODY solid;
    // No modeller is held yet, so the sweep fails and leaves solid null.
    EXPECT_FALSE(MOD_BODY::Sweep(sheet, FRVector(0, 0, 0.02), 0.0, solid));
    EXPECT_TRUE(solid.isNULL());

    CComPtr<IModeler> modeler;
    ASSERT_EQ(m_part.application()->GetGeometryEngine(&modeler), S_OK);
    MIL_MODELER::mil_modeler.init(modeler);
    EXPECT_EQ(MIL_MODELER::mil_modeler.modeler(), modeler.p);
    // Only a sheet can be swept, so a wrapper around a host body is refused.
    EXPECT_FALSE(MOD_BODY::Sweep(MOD_BODY(m_part.body(0)), FRVector(0, 0, 0.02), 0.0, solid));
    // This direction lies in the plane of the sheet and would enclose no volume.
    EXPECT_FALSE(MOD_BODY::Sweep(sheet, FRVector(0.02, 0, 0), 0.0, solid));
    ASSERT_TRUE(MOD_BODY::Sweep(sheet, FRVector(0, 0, 0.02), 0.0, solid));
    CComQIPtr<IBody> body(MILBody(solid).GetKernelData());
    ASSERT_TRUE(body);
    LONG faces = 0;
    EXPECT_EQ(body->GetFaceCount(&faces), S_OK);
    // The half disc has two edges: each sweeps out one side face, and the two ends add one each, 2
    // + 2 = 4.
    EXPECT_EQ(faces, 4);
    // The sweep gives the new solid a host body but does not turn the source sheet into one.
    EXPECT_EQ(MILBody(sheet).GetKernelData(), nullptr);

    // Releasing null does not drop the held modeller; releasing the held one does. Without that
    // last release the global would keep its reference after the test.
    MIL_MODELER::mil_modeler.release(nullptr);
    EXPECT_EQ(MIL_MODELER::mil_modeler.modeler(), modeler.p);
    MIL_MODELER::mil_modeler.release(modeler);
    EXPECT_EQ(MIL_MODELER::mil_modeler.modeler(), nullptr);
}
