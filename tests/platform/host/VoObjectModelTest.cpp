/*
 * Checks that a part read from a JSON file comes out of the host's COM interfaces with the
 * geometry, adjacency, ids and result codes expected. The shared fixture opens a block 0.02 by
 * 0.02 by 0.01 with a hole through it; tests look entities up by the file's own ids with FindFace
 * and FindEdge, then walk between faces, loops, coedges and edges. The tests of arcs and of member
 * order write files of their own to m_folder and open those. Several out arguments start at values
 * the right answer does not have, so a call that reports success without writing is noticed.
 */
#include "HostTest.h"

#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <array>
#include <fstream>
#include <numbers>
#include <set>
#include <vector>

namespace vortell::test
{
namespace
{
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;
using Point = std::array<double, 3>;

constexpr double kPi = std::numbers::pi;

// Pointwise hands over a pair of coordinates, one from each point, so a point matches when all
// three differ by less than 1e-12. The tolerance is absolute, which suits coordinates between
// about 0.003 and 1.
MATCHER(PointNear, "")
{
    return std::abs(std::get<0>(arg) - std::get<1>(arg)) < 1e-12;
}

class VoObjectModelTest : public BlockWithHoleTest
{
protected:
    // A failed lookup is only recorded, because ASSERT cannot be used in a function that returns a
    // value. The pointer is then null, and callers use it unchecked, so pass only ids the part
    // has.
    CComPtr<IFace> Face(const char* id) const
    {
        CComPtr<IFace> face;
        EXPECT_EQ(FindFace(m_body, id, &face), S_OK) << id;
        return face;
    }

    // Takes JSON rather than text because edge ids may be strings, such as "b2", or integers, such
    // as 101.
    CComPtr<IEdge> Edge(const nlohmann::json& id) const
    {
        CComPtr<IEdge> edge;
        EXPECT_EQ(FindEdge(m_body, id, &edge), S_OK) << id;
        return edge;
    }

    // Keeps the order in which the edge lists its faces, so callers can compare with ElementsAre
    // and check the order too.
    static std::vector<LONG> FaceIds(IEdge* edge)
    {
        LONG count = 0;
        EXPECT_EQ(edge->GetFaceCount(&count), S_OK);
        std::vector<LONG> ids;
        for (LONG i = 0; i < count; ++i)
        {
            // Declared inside the loop so that each GetFace writes to an empty pointer; writing
            // over a held one would lose its reference.
            CComPtr<IFace> face;
            EXPECT_EQ(edge->GetFace(i, &face), S_OK);
            LONG id = 0;
            face->GetId(&id);
            ids.push_back(id);
        }
        return ids;
    }

    static LONG IdOf(IFace* face)
    {
        LONG id = 0;
        EXPECT_EQ(face->GetId(&id), S_OK);
        return id;
    }
};

TEST_F(VoObjectModelTest, DocumentGivesTypeUnitsAndDecimalPlaces)
{
    LONG type = 0;
    EXPECT_EQ(m_document->GetDocumentType(&type), S_OK);
    EXPECT_EQ(type, voDocumentPart);

    // The 9s differ from the decimal places 3 and 1 expected below, so a value left unwritten
    // cannot pass for an answer.
    LONG lengthUnit = 9, lengthDecimals = 9, angleUnit = 9, angleDecimals = 9;
    EXPECT_EQ(m_document->GetLengthDisplay(&lengthUnit, &lengthDecimals), S_OK);
    EXPECT_EQ(m_document->GetAngleDisplay(&angleUnit, &angleDecimals), S_OK);
    EXPECT_EQ(lengthUnit, voLengthInch);
    EXPECT_EQ(lengthDecimals, 3);
    EXPECT_EQ(angleUnit, voAngleSextant);
    EXPECT_EQ(angleDecimals, 1);
    // One null out pointer is enough for refusal, even when the other is valid.
    EXPECT_EQ(m_document->GetLengthDisplay(&lengthUnit, nullptr), E_POINTER);

    BSTR name = nullptr, path = nullptr;
    EXPECT_EQ(m_document->GetFileName(&name), S_OK);
    EXPECT_EQ(m_document->GetFilePath(&path), S_OK);
    EXPECT_EQ(TakeText(name), L"block-with-hole.json");
    EXPECT_EQ(TakeText(path), FixturePath("block-with-hole.json").wstring());

    // CComQIPtr asks the document for the older interface and stays null if that is refused, hence
    // the fatal check before it is used.
    CComQIPtr<IModelDoc> older(m_document);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->GetDocumentType(&type), S_OK);
}

TEST_F(VoObjectModelTest, BodyHoldsEveryFaceAndEdgeOfTheFile)
{
    CComQIPtr<IVoPartDoc> part(m_document);
    LONG bodies = 0, faces = 0, edges = 0;
    EXPECT_EQ(part->GetBodyCount(&bodies), S_OK);
    EXPECT_EQ(m_body->GetFaceCount(&faces), S_OK);
    EXPECT_EQ(m_body->GetEdgeCount(&edges), S_OK);
    // The seven faces are the block's six sides and the hole's cylinder. The 14 edges are the
    // block's 12 and the hole's two circles.
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(faces, 7);
    EXPECT_EQ(edges, 14);

    // The out pointer starts at a non-null marker to show that a failing call sets it to null and
    // does not just leave it alone. It is a raw pointer because a CComPtr would try to release the
    // marker.
    IBody* missing = Sentinel<IBody>();
    EXPECT_EQ(part->GetBody(1, &missing), E_INVALIDARG);
    EXPECT_EQ(missing, nullptr);
    // Valid indices run from 0 to 6, so these are the nearest ones outside at either end.
    for (const LONG index : {-1, 7})
    {
        IFace* noFace = Sentinel<IFace>();
        EXPECT_EQ(m_body->GetFace(index, &noFace), E_INVALIDARG);
        EXPECT_EQ(noFace, nullptr) << index;
    }

    // Ids are unique over the body and its faces and edges.
    std::set<LONG> ids;
    LONG id = 0;
    m_body->GetId(&id);
    ids.insert(id);
    for (LONG i = 0; i < faces; ++i)
    {
        CComPtr<IFace> face;
        m_body->GetFace(i, &face);
        ids.insert(IdOf(face));
    }
    for (LONG i = 0; i < edges; ++i)
    {
        CComPtr<IEdge> edge;
        m_body->GetEdge(i, &edge);
        edge->GetId(&id);
        ids.insert(id);
    }
    // The set drops repeats, so 22 entries mean no two ids agree; one edge sharing a face's id
    // would leave 21.
    EXPECT_EQ(ids.size(), 1u + 7u + 14u);
}

TEST_F(VoObjectModelTest, FacesGiveTheirSurfaceAreaAndLoops)
{
    CComPtr<IFace> hole = Face("hole");
    LONG kind = 0;
    EXPECT_EQ(hole->GetSurfaceKind(&kind), S_OK);
    EXPECT_EQ(kind, voSurfaceCylinder);
    Point point{}, axis{};
    double radius = 0;
    EXPECT_EQ(hole->GetCylinder(point.data(), axis.data(), &radius), S_OK);
    EXPECT_THAT(point, Pointwise(PointNear(), Point{0.01, 0.01, 0}));
    EXPECT_THAT(axis, Pointwise(PointNear(), Point{0, 0, 1}));
    EXPECT_DOUBLE_EQ(radius, 0.003);
    double area = 0;
    EXPECT_EQ(hole->GetArea(&area), S_OK);
    // The expected area is rounded to eight digits, and EXPECT_DOUBLE_EQ allows a difference of
    // only four units in the last place. An area worked out from radius and height, 2π · 0.003 ·
    // 0.01, would not match, so the file's number has to come through unchanged.
    EXPECT_DOUBLE_EQ(area, 0.00018849556);
    // Asking for the parameters of another kind of surface is an error of its own. Here and below,
    // point and axis only serve as space to write to.
    EXPECT_EQ(hole->GetPlane(point.data(), axis.data()), VO_E_WRONGKIND);

    CComPtr<IFace> bottom = Face("bottom");
    EXPECT_EQ(bottom->GetPlane(point.data(), axis.data()), S_OK);
    // The normal points out of the block: down, as the material lies above this face.
    EXPECT_THAT(axis, Pointwise(PointNear(), Point{0, 0, -1}));
    EXPECT_EQ(bottom->GetCylinder(point.data(), axis.data(), &radius), VO_E_WRONGKIND);

    CComPtr<IFace> top = Face("top");
    LONG loops = 0, edges = 0;
    EXPECT_EQ(top->GetLoopCount(&loops), S_OK);
    EXPECT_EQ(top->GetEdgeCount(&edges), S_OK);
    EXPECT_EQ(loops, 2);
    // Four edges come from the outer loop and one, the closed circle, from the inner loop.
    EXPECT_EQ(edges, 5);
    std::vector<LONG> kinds;
    for (LONG i = 0; i < loops; ++i)
    {
        CComPtr<ILoop> loop;
        ASSERT_EQ(top->GetLoop(i, &loop), S_OK);
        loop->GetLoopKind(&kind);
        kinds.push_back(kind);
        CComPtr<IFace> owner;
        EXPECT_EQ(loop->GetFace(&owner), S_OK);
        // IsEqualObject compares COM identity, so this holds only if the loop leads back to the
        // same face object and not to a copy with equal data.
        EXPECT_TRUE(owner.IsEqualObject(top));
    }
    EXPECT_THAT(kinds, ElementsAre(voLoopOuter, voLoopInner));
}

TEST_F(VoObjectModelTest, LoopCoedgesChainAndPairWithTheOtherUseOfTheirEdge)
{
    CComPtr<IFace> front = Face("front");
    CComPtr<ILoop> loop;
    ASSERT_EQ(front->GetLoop(0, &loop), S_OK);
    LONG count = 0;
    EXPECT_EQ(loop->GetCoedgeCount(&count), S_OK);
    ASSERT_EQ(count, 4);

    std::vector<VARIANT_BOOL> senses;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<ICoedge> coedge;
        ASSERT_EQ(loop->GetCoedge(i, &coedge), S_OK);
        // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a sense left unwritten fails
        // the comparison at the end.
        VARIANT_BOOL reversed = 7;
        EXPECT_EQ(coedge->IsReversed(&reversed), S_OK);
        senses.push_back(reversed);

        CComPtr<ICoedge> other;
        // Each edge here is used twice, once by each face it bounds. Asking for the other use
        // twice must therefore return to the starting coedge, with both uses on one edge but on
        // different faces.
        ASSERT_EQ(coedge->GetOtherCoedge(&other), S_OK);
        CComPtr<ICoedge> othersOther;
        ASSERT_EQ(other->GetOtherCoedge(&othersOther), S_OK);
        EXPECT_TRUE(othersOther.IsEqualObject(coedge));
        CComPtr<IEdge> edge, otherEdge;
        coedge->GetEdge(&edge);
        other->GetEdge(&otherEdge);
        EXPECT_TRUE(edge.IsEqualObject(otherEdge));
        CComPtr<IFace> face, otherFace;
        coedge->GetFace(&face);
        other->GetFace(&otherFace);
        EXPECT_TRUE(face.IsEqualObject(front));
        EXPECT_FALSE(otherFace.IsEqualObject(front));
    }
    EXPECT_THAT(senses, ElementsAre(VARIANT_FALSE, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE));
}

TEST_F(VoObjectModelTest, LineEdgeRunsFromStartToEnd)
{
    CComPtr<IEdge> line = Edge("b2");
    LONG kind = 0;
    EXPECT_EQ(line->GetCurveKind(&kind), S_OK);
    EXPECT_EQ(kind, voCurveLine);
    Point start{}, end{}, middle{};
    EXPECT_EQ(line->GetEndPoints(start.data(), end.data()), S_OK);
    EXPECT_THAT(start, Pointwise(PointNear(), Point{0.02, 0, 0}));
    EXPECT_THAT(end, Pointwise(PointNear(), Point{0.02, 0.02, 0}));
    double from = -1, to = -1;
    // A line's parameter is the distance from its start: the range ends at the length 0.02, and
    // parameter 0.005 lies 0.005 along y from (0.02, 0, 0).
    EXPECT_EQ(line->GetParamRange(&from, &to), S_OK);
    EXPECT_DOUBLE_EQ(from, 0);
    EXPECT_DOUBLE_EQ(to, 0.02);
    EXPECT_EQ(line->GetPointAt(0.005, middle.data()), S_OK);
    EXPECT_THAT(middle, Pointwise(PointNear(), Point{0.02, 0.005, 0}));
    double radius = 0;
    EXPECT_EQ(line->GetCircle(start.data(), end.data(), &radius), VO_E_WRONGKIND);

    // The order counts: bottom comes before right. The temporary pointers from Face live until the
    // end of the statement, long enough for IdOf.
    EXPECT_THAT(FaceIds(line), ElementsAre(IdOf(Face("bottom")), IdOf(Face("right"))));
}

TEST_F(VoObjectModelTest, ClosedCircleSpansAFullTurnAndBoundsBothFaces)
{
    CComPtr<IEdge> circle = Edge(101);
    LONG kind = 0;
    EXPECT_EQ(circle->GetCurveKind(&kind), S_OK);
    EXPECT_EQ(kind, voCurveCircle);
    Point centre{}, normal{}, start{}, end{}, half{};
    double radius = 0;
    EXPECT_EQ(circle->GetCircle(centre.data(), normal.data(), &radius), S_OK);
    EXPECT_THAT(centre, Pointwise(PointNear(), Point{0.01, 0.01, 0.01}));
    EXPECT_THAT(normal, Pointwise(PointNear(), Point{0, 0, 1}));
    EXPECT_DOUBLE_EQ(radius, 0.003);

    double from = -1, to = -1;
    EXPECT_EQ(circle->GetParamRange(&from, &to), S_OK);
    EXPECT_DOUBLE_EQ(from, 0);
    EXPECT_DOUBLE_EQ(to, 2 * kPi);
    EXPECT_EQ(circle->GetEndPoints(start.data(), end.data()), S_OK);
    // Compared exactly, without a tolerance: a closed circle gives the very same point for both
    // ends.
    EXPECT_EQ(start, end);
    // Where on the circle it starts is left open; only the distance from the centre is checked.
    EXPECT_NEAR(std::hypot(start[0] - 0.01, start[1] - 0.01), 0.003, 1e-12);
    // Half a turn on is the point opposite the start.
    EXPECT_EQ(circle->GetPointAt(kPi, half.data()), S_OK);
    // The opposite point is twice the centre minus the start. If the start were (0.013, 0.01),
    // this would be (0.007, 0.01).
    EXPECT_THAT(half, Pointwise(PointNear(), Point{0.02 - start[0], 0.02 - start[1], 0.01}));

    EXPECT_THAT(FaceIds(circle), ElementsAre(IdOf(Face("top")), IdOf(Face("hole"))));
    LONG coedges = 0;
    EXPECT_EQ(circle->GetCoedgeCount(&coedges), S_OK);
    EXPECT_EQ(coedges, 2);
}

// A face bounded by an arc about the normal given, from (1, 0, 0) to the end
// given, and the line back when the arc is open.
std::string ArcPart(const Point& normal, const Point& end)
{
    // Centre and radius are fixed, so the end given must lie on the unit circle about the origin
    // and in the plane across the normal.
    nlohmann::json edges = {{{"id", "arc"},
                             {"curve",
                              {{"kind", "circle"},
                               {"centre", {0, 0, 0}},
                               {"normal", normal},
                               {"radius", 1},
                               {"start", {1, 0, 0}},
                               {"end", end}}}}};
    // The braces make an array of one id, which lets the chord be added below.
    nlohmann::json coedges = {"arc"};
    // When the end equals the start, the arc is a full circle and closes the loop alone; a chord
    // would have no length. Otherwise the chord runs from the arc's end back to its start, so both
    // edges are followed forwards.
    if (end != Point{1, 0, 0})
    {
        edges.push_back(
            {{"id", "chord"}, {"curve", {{"kind", "line"}, {"start", end}, {"end", {1, 0, 0}}}}});
        coedges.push_back("chord");
    }
    // The surface normal stays +z whichever way the arc turns. The area is a filler and does not
    // follow the shape: a full unit circle encloses π, not 1.
    const nlohmann::json face = {
        {"id", "f"},
        {"area", 1},
        {"surface", {{"kind", "plane"}, {"point", {0, 0, 0}}, {"normal", {0, 0, 1}}}},
        {"loops", {{{"kind", "outer"}, {"coedges", coedges}}}}};
    return nlohmann::json{{"units", {{"length", "m"}, {"angle", "degrees"}}},
                          {"bodies", {{{"edges", edges}, {"faces", {face}}}}}}
        .dump();
}

TEST_F(VoObjectModelTest, ArcsSpanTheAngleFromStartToEndAboutTheirNormal)
{
    // Arcs turn by the right-hand rule about their normal. The second case has the ends of the
    // first but the normal reversed, so it goes the long way round, 270 degrees through (0, -1,
    // 0), with its middle 135 degrees clockwise from the start. Its normal has length 2, which
    // must not affect the span. In the last case equal ends mean a full turn, not a span of zero.
    struct
    {
        Point normal;
        Point end;
        double span;
        Point middle;
    } const arcs[] = {
        {{0, 0, 1}, {0, 1, 0}, kPi / 2, {std::sqrt(0.5), std::sqrt(0.5), 0}},
        {{0, 0, -2}, {0, 1, 0}, 3 * kPi / 2, {-std::sqrt(0.5), -std::sqrt(0.5), 0}},
        {{0, 0, 1}, {-1, 0, 0}, kPi, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, 2 * kPi, {-1, 0, 0}},
    };
    for (const auto& arc : arcs)
    {
        SCOPED_TRACE("span " + std::to_string(arc.span));
        // The spans differ, so each case gets a file name of its own, such as arc1.570796.json.
        const auto file = m_folder.write("arc" + std::to_string(arc.span) + ".json",
                                         ArcPart(arc.normal, arc.end));
        CComPtr<IModelDoc2> document = Open(file);
        ASSERT_TRUE(document);
        CComPtr<IEdge> edge;
        ASSERT_EQ(FindEdge(FirstBody(document), "arc", &edge), S_OK);
        double from = -1, to = -1;
        EXPECT_EQ(edge->GetParamRange(&from, &to), S_OK);
        EXPECT_DOUBLE_EQ(from, 0);
        EXPECT_NEAR(to, arc.span, 1e-12);
        Point middle{}, start{}, end{};
        // The range starts at 0, so half its end is the middle. This point tells which way the arc
        // turned, which the end points alone cannot.
        EXPECT_EQ(edge->GetPointAt(to / 2, middle.data()), S_OK);
        EXPECT_THAT(middle, Pointwise(PointNear(), arc.middle));
        EXPECT_EQ(edge->GetEndPoints(start.data(), end.data()), S_OK);
        EXPECT_THAT(start, Pointwise(PointNear(), Point{1, 0, 0}));
    }
}

TEST_F(VoObjectModelTest, RecognitionRecordsArePassedOnAsGiven)
{
    const auto machining = GetRecognitionRecords(m_body, "machining");
    ASSERT_TRUE(machining);
    // Compares parsed trees, so spacing and the order of object members do not matter, but the
    // order within arrays does.
    EXPECT_EQ(machining->toJson(),
              nlohmann::json::parse(R"({"kept": ["as", "given"], "faces": ["hole"]})"));
    // A kind without records and a null body both give an empty result.
    EXPECT_FALSE(GetRecognitionRecords(m_body, "moulding"));
    EXPECT_FALSE(GetRecognitionRecords(nullptr, "machining"));

    // Record ids name faces and edges; an integer id and its text are the same id.
    CComPtr<IEdge> byNumber = Edge(101);
    CComPtr<IEdge> byText = Edge("101");
    EXPECT_TRUE(byNumber.IsEqualObject(byText));
    // An id of a usable type that names no face gives S_FALSE, even if it names an edge. An id
    // that is neither text nor integer, or a null body, gives E_INVALIDARG. S_FALSE counts as
    // success under SUCCEEDED, so callers must compare with S_OK or check the pointer, which is
    // null in each case.
    const struct
    {
        IBody* body;
        nlohmann::json id;
        HRESULT result;
    } refused[] = {
        {m_body, "b1", S_FALSE}, // an edge
        {m_body, "nowhere", S_FALSE},
        {m_body, 1.5, E_INVALIDARG},
        {nullptr, "top", E_INVALIDARG},
    };
    for (const auto& c : refused)
    {
        IFace* none = Sentinel<IFace>();
        EXPECT_EQ(FindFace(c.body, c.id, &none), c.result) << c.id;
        EXPECT_EQ(none, nullptr) << c.id;
    }
}

// A finder answers every id as FindFace does, also when asked again for faces it found lately
// among more faces than it keeps in mind.
TEST_F(VoObjectModelTest, FaceFinderFindsWhatFindFaceFinds)
{
    // The order matters, as one finder answers the whole list. "hole" returns first after one
    // other face, then after all six others, so both recent and long past lookups are repeated.
    // Edge ids, an unknown name and a number with a fraction are mixed in to show that failures
    // agree as well.
    const nlohmann::json ids[] = {"hole",  "top",  "hole",    "bottom", "front", "top",
                                  "right", "back", "left",    "hole",   101,     "101",
                                  "b1",    "top",  "nowhere", 1.5,      "",      "left"};
    // FindFace serves as the reference for both the result code and the pointer, so the finder has
    // to hand out the same object, not an equal one.
    const auto expectSame = [](const FaceFinder& finder, IBody* body, const nlohmann::json& id)
    {
        CComPtr<IFace> expected;
        const HRESULT expectedResult = FindFace(body, id, &expected);
        IFace* face = Sentinel<IFace>();
        EXPECT_EQ(finder.find(StoredJson::FromTree(id).root(), &face), expectedResult) << id;
        EXPECT_EQ(face, expected.p) << id;
        // A face found comes with a reference that must be given back; the marker is no object and
        // must not be released.
        if (face != nullptr && face != Sentinel<IFace>())
            face->Release();
    };
    const FaceFinder finder(m_body);
    const FaceFinder noBody(nullptr);
    for (const nlohmann::json& id : ids)
    {
        expectSame(finder, m_body, id);
        expectSame(noBody, nullptr, id);
    }
}

TEST_F(VoObjectModelTest, IdsAreTheSameWhenThePartIsOpenedAgain)
{
    const LONG holeId = IdOf(Face("hole"));
    CComPtr<IVortell> secondHost;
    ASSERT_EQ(CreateVortellApplication(&secondHost), S_OK);
    CComPtr<IModelDoc2> again;
    ASSERT_EQ(secondHost->OpenPart(FixturePath("block-with-hole.json").wstring().c_str(), &again),
              S_OK);
    CComPtr<IBody> body = FirstBody(again);
    CComPtr<IFace> hole;
    ASSERT_EQ(FindFace(body, "hole", &hole), S_OK);
    // The id belongs to the face within the part, not to the object: a second host gives the same
    // number for a different object.
    EXPECT_EQ(IdOf(hole), holeId);
    EXPECT_FALSE(hole.IsEqualObject(Face("hole"))) << "two documents, two faces";
}

// Per face its host id and the host ids of its edges, then per edge the same with faces.
std::vector<std::vector<LONG>> Wiring(IBody* body)
{
    // For the block this gives 21 rows, seven for faces and then 14 for edges. Two results are
    // equal only if ids, counts and order all agree.
    std::vector<std::vector<LONG>> wiring;
    LONG faces = 0, edges = 0;
    EXPECT_EQ(body->GetFaceCount(&faces), S_OK);
    EXPECT_EQ(body->GetEdgeCount(&edges), S_OK);
    for (LONG i = 0; i < faces; ++i)
    {
        CComPtr<IFace> face;
        EXPECT_EQ(body->GetFace(i, &face), S_OK);
        // Makes a row with one zero entry, which the face's own id then fills. The reference stays
        // valid because wiring does not grow again until the next pass.
        std::vector<LONG>& ids = wiring.emplace_back(1);
        face->GetId(&ids[0]);
        LONG count = 0;
        face->GetEdgeCount(&count);
        for (LONG j = 0; j < count; ++j)
        {
            CComPtr<IEdge> edge;
            face->GetEdge(j, &edge);
            // Appends an entry and lets GetId write straight into it, before the row can grow
            // again and move it.
            edge->GetId(&ids.emplace_back());
        }
    }
    for (LONG i = 0; i < edges; ++i)
    {
        CComPtr<IEdge> edge;
        EXPECT_EQ(body->GetEdge(i, &edge), S_OK);
        std::vector<LONG>& ids = wiring.emplace_back(1);
        edge->GetId(&ids[0]);
        LONG count = 0;
        edge->GetFaceCount(&count);
        for (LONG j = 0; j < count; ++j)
        {
            CComPtr<IFace> face;
            edge->GetFace(j, &face);
            face->GetId(&ids.emplace_back());
        }
    }
    return wiring;
}

// The reader takes edges and faces as the file gives them, so a file may give the faces
// before the edges they use.
TEST_F(VoObjectModelTest, MembersOfABodyMayComeInAnyOrder)
{
    std::ifstream in(FixturePath("block-with-hole.json"));
    // ordered_json keeps members in the order they are added. Plain json sorts them by name, which
    // would put "edges" back before "faces".
    nlohmann::ordered_json part = nlohmann::ordered_json::parse(in);
    for (auto& body : part["bodies"])
    {
        nlohmann::ordered_json reordered;
        // Only these three members are carried over; a member added to the fixture's bodies has to
        // be listed here too.
        for (const char* member : {"recognition", "faces", "edges"})
            reordered[member] = body[member];
        body = reordered;
    }
    const auto file = m_folder.write("faces-first.json", part.dump(2));
    ASSERT_LT(part.dump().find("\"faces\""), part.dump().find("\"edges\""));

    CComPtr<IModelDoc2> reordered = Open(file);
    ASSERT_TRUE(reordered);
    // The rows hold host ids, so this also requires that numbering does not depend on which member
    // comes first.
    EXPECT_EQ(Wiring(FirstBody(reordered)), Wiring(m_body));
}
} // namespace
} // namespace vortell::test
