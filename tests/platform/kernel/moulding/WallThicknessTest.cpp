/*
 * Measures the walls of a moulded housing and checks the thickness records, rib lists, sorted
 * lists and face tests derived from them. Analysis turns a JSON part into a HostPart, puts its
 * first body under a view manager, applies the settings and tessellates, so a test has only to
 * call Run and then read results. Thickness lists and ribs need that Run; the marks on faces, the
 * area test and the siblings are answered without it. Faulty moulding records already throw while
 * Analysis is being built, which the parameterized cases at the end rely on.
 */
#include <FRInitialize.h>
#include <FRKernelError.h>
#include <HostPart.h>
#include <IMViewManager.h>
#include <MouldedParts.h>
#include <PartBuilder.h>

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{
using namespace qelvane::test;
using nlohmann::json;

// A view manager over the first body of a part, with the recognizer's settings.
class Analysis
{
public:
    // The part must exist before the manager, which takes its body and application, and the limits
    // are set before the body is tessellated.
    explicit Analysis(const json& file) : part(file)
    {
        MODENT_LIST bodies;
        bodies.add(part.body(0));
        manager = std::make_unique<IMViewManager>("", bodies, part.application());
        analysis = manager->GetWallThickness();
        // Twice this length is 1.5, the width in millimetres of the housing rib's top, and a face
        // that narrow already gets no record.
        analysis->SetMinEdgeLength(0.75);
        // Zero switches the area limit off here; the test of small faces raises it itself.
        analysis->SetMinFaceArea(0.0);
        analysis->SetSharpAngleCutOff(45.0);
        analysis->Tessellate(50.0);
    }

    MOD_FACE Face(const std::string& id) const { return MOD_FACE(part.face(0, id)); }

    // Null when the face has no entry, be it because nothing has run or because the face was too
    // narrow to measure. The map is local, but it holds pointers, and the records they point to
    // stay with the analysis.
    const IMViewFaceMinMax* Record(const std::string& id) const
    {
        IMViewFaceList faces;
        analysis->GetMinList(faces);
        const auto found = faces.find(Face(id));
        return found == faces.end() ? nullptr : found->second;
    }

    // Declared first so that it is destroyed last, after the manager that uses its body and
    // application.
    HostPart part;
    std::unique_ptr<IMViewManager> manager;
    // Borrowed from the manager and valid only as long as the manager is; not to be deleted here.
    IMViewWallThickness* analysis = nullptr;
};

// One expected measurement: the face, its least thickness in millimetres, and the face met on the
// other side.
struct WallCase
{
    const char* face;
    double thinnest;
    const char* across;
};

TEST(WallThickness, EachWallIsMeasuredAcrossToTheFaceBehindIt)
{
    Analysis housing(MouldedHousing());
    // Starts at a value no wall can have, so the check below proves that Run wrote the result.
    double nominal = -1;
    ASSERT_TRUE(housing.analysis->Run(IMVIEW_NORMAL_RAYS, nominal));
    EXPECT_NEAR(nominal, 2.5, 1e-9);
    EXPECT_NEAR(housing.analysis->GetNominalThickness(), 2.5, 1e-9);

    // The floor and the bottom are two sides of the same 2.5 mm wall, so each must name the other
    // as its opposite face.
    for (const WallCase& wall :
         {WallCase{"innerLeft", 2.5, "outerLeft"}, WallCase{"outerRight", 3.0, "innerRight"},
          WallCase{"innerFront", 1.8, "outerFront"}, WallCase{"innerBack", 4.0, "outerBack"},
          WallCase{"floor", 2.5, "bottom"}, WallCase{"bottom", 2.5, "floor"},
          WallCase{"r1.sideA", 1.5, "r1.sideB"}})
    {
        const IMViewFaceMinMax* record = housing.Record(wall.face);
        ASSERT_NE(record, nullptr) << wall.face;
        EXPECT_NEAR(record->minThickness, wall.thinnest, 1e-9) << wall.face;
        EXPECT_EQ(record->minOppositeFace, housing.Face(wall.across)) << wall.face;
        EXPECT_EQ(record->face, housing.Face(wall.face));
        // A wall of even thickness may give equal values, so only the order of the two is
        // required.
        EXPECT_GE(record->maxThickness, record->minThickness) << wall.face;
        // The points are in millimetres, as far apart as the wall is thick.
        const double gap = std::hypot(record->minPoints[1][0] - record->minPoints[0][0],
                                      record->minPoints[1][1] - record->minPoints[0][1],
                                      record->minPoints[1][2] - record->minPoints[0][2]);
        EXPECT_NEAR(gap, wall.thinnest, 1e-9) << wall.face;
    }
    // The inner left wall is measured at x = 2.5 mm, across to the outside at x = 0.
    const IMViewFaceMinMax* left = housing.Record("innerLeft");
    EXPECT_NEAR(left->minPoints[0][0], 2.5, 1e-9);
    EXPECT_NEAR(left->minPoints[1][0], 0.0, 1e-9);
    // Where the floor meets a rib the section is thicker than the floor.
    EXPECT_GT(housing.Record("bottom")->maxThickness, 2.5 + 1e-6);
    // Faces narrower than twice the minimum edge length leave no point to measure.
    EXPECT_EQ(housing.Record("r1.top"), nullptr);
    EXPECT_EQ(housing.Record("r1.end1"), nullptr);
}

TEST(WallThickness, OnlyTheNormalRaysMethodRuns)
{
    Analysis housing(MouldedHousing());
    double nominal = -1;
    // A refused method leaves everything as it was: the nominal keeps its -1, the analysis doesn't
    // count as run and the list stays empty.
    EXPECT_FALSE(housing.analysis->Run(1, nominal));
    EXPECT_EQ(nominal, -1);
    EXPECT_FALSE(housing.analysis->IsRun());
    IMViewFaceList faces;
    housing.analysis->GetMinList(faces);
    EXPECT_TRUE(faces.empty());
}

TEST(WallThickness, RibsThinnerThanTheNominalWallAreListedOnceMeasured)
{
    Analysis housing(MouldedHousing());
    IMViewFeatureList ribs;
    // 2.5 is the limit that lists two ribs after the run, so the empty list here is due to the
    // missing measurements and not to the limit.
    housing.manager->GetRibList(2.5, ribs);
    EXPECT_EQ(ribs.GetCount(), 0) << "nothing is measured before the analysis runs";

    double nominal = 0;
    housing.analysis->Run(IMVIEW_NORMAL_RAYS, nominal);
    housing.manager->GetRibList(nominal, ribs);
    ASSERT_EQ(ribs.GetCount(), 2);
    MODENT_LIST ends;
    // The cast is unchecked and relies on GetRibList putting nothing but ribs in the list.
    static_cast<IMViewRib*>(ribs.GetAt(0))->GetRibEndFaces(ends);
    ASSERT_EQ(ends.count(), 2);
    EXPECT_EQ(ends[0], static_cast<IUnknown*>(housing.part.face(0, "r1.end1").p));

    // A separate list, so that the two ribs found above can't be counted again.
    IMViewFeatureList thick;
    housing.manager->GetRibList(1.5, thick);
    EXPECT_EQ(thick.GetCount(), 0) << "a 1.5 mm rib is no thinner than 1.5 mm";
}

TEST(WallThickness, SortedListsRunFromTheThinnestAndTheThinnestOfTheThickest)
{
    Analysis housing(MouldedHousing());
    double nominal = 0;
    housing.analysis->Run(IMVIEW_NORMAL_RAYS, nominal);
    IMViewFaceList faces;
    housing.analysis->GetMaxList(faces);
    // The rib's top was too narrow to measure, so it isn't in the list yet. Adding it with a null
    // record shows that such entries are dropped, which is why one less is expected below.
    faces.emplace(housing.Face("r1.top"), nullptr);

    IMViewSortedList byMinimum, byMaximum, none;
    // The first argument picks the key: 1 sorts by the minimum, 0 by the maximum, and 2 fills
    // nothing.
    housing.analysis->ValidateAndPopulateMinMaxList(1, faces, byMinimum);
    housing.analysis->ValidateAndPopulateMinMaxList(0, faces, byMaximum);
    housing.analysis->ValidateAndPopulateMinMaxList(2, faces, none);
    EXPECT_EQ(byMinimum.size(), faces.size() - 1);
    // The list is ordered by its key, so the first entry is the thinnest wall, the 1.5 mm rib.
    EXPECT_NEAR(byMinimum.begin()->first, 1.5, 1e-9);
    EXPECT_EQ(byMinimum.begin()->second->face, housing.Face("r1.sideA"));
    for (const auto& [key, record] : byMaximum)
        EXPECT_EQ(key, record->maxThickness);
    EXPECT_TRUE(none.empty());
}

TEST(WallThickness, FacesAreMarkedAsThePartFileSays)
{
    json file = MouldedHousing();
    // Lettering needs both a mark and a narrow face. The rib's top is marked and 1.5 mm wide, so
    // it passes a limit of 2.0 and fails 1.0; the floor is marked but too wide; r2.top isn't
    // marked at all.
    file["bodies"][0]["recognition"]["moulding"]["letteringFaces"] = {"r1.top", "floor"};
    Analysis housing(file);
    EXPECT_TRUE(housing.analysis->IsNonCriticalFace(housing.Face("rim")));
    EXPECT_FALSE(housing.analysis->IsNonCriticalFace(housing.Face("floor")));
    // The rib's top is 1.5 mm wide, the floor far wider; limits in millimetres.
    EXPECT_TRUE(housing.analysis->IsLetteredFace(housing.Face("r1.top"), 2.0));
    EXPECT_FALSE(housing.analysis->IsLetteredFace(housing.Face("r1.top"), 1.0));
    EXPECT_FALSE(housing.analysis->IsLetteredFace(housing.Face("floor"), 2.0));
    EXPECT_FALSE(housing.analysis->IsLetteredFace(housing.Face("r2.top"), 2.0));

    // In an inch document the limit is in inches: 0.1 inch is 2.54 mm.
    file["units"]["length"] = "inch";
    // Only the unit changes, not the part's coordinates: the rib's top is still 1.5 mm wide, below
    // 2.54 mm but above the 1.27 mm that 0.05 inch makes.
    Analysis inches(file);
    EXPECT_TRUE(inches.analysis->IsLetteredFace(inches.Face("r1.top"), 0.1));
    EXPECT_FALSE(inches.analysis->IsLetteredFace(inches.Face("r1.top"), 0.05));
}

TEST(WallThickness, SmallFacesAreNotJudged)
{
    Analysis housing(MouldedHousing());
    // The rib's end is 1.5 x 7.5 mm: 11.25 mm2.
    EXPECT_TRUE(housing.analysis->IsValidArea(housing.Face("r1.end1"), 2.5));
    EXPECT_FALSE(housing.analysis->IsValidArea(housing.Face("r1.end1"), 16.0));
    // The minimum face area counts on top of the argument: 11.25 passed with 2.5 while the minimum
    // was 0, and fails now that it is 12, with the argument unchanged.
    housing.analysis->SetMinFaceArea(12.0);
    EXPECT_FALSE(housing.analysis->IsValidArea(housing.Face("r1.end1"), 2.5));
    EXPECT_TRUE(housing.analysis->IsValidArea(housing.Face("floor"), 2.5));
}

TEST(WallThickness, FacesSplitFromOneSurfaceAreSiblings)
{
    PartBuilder builder;
    BodyBuilder& body = builder.AddBody();
    // Adds a unit square in the plane z = 0 whose loop starts and ends at (x, 0, 0). With x at 0,
    // 1 and 2 the three squares lie in a row, each touching the next along an edge.
    const auto square = [&](const std::string& id, double x, Vec normal)
    {
        body.Plane(id, normal,
                   {{x, 0, 0},
                    {LoopStep::Line({x + 1, 0, 0}), LoopStep::Line({x + 1, 1, 0}),
                     LoopStep::Line({x, 1, 0}), LoopStep::Line({x, 0, 0})}});
    };
    square("a", 0, {0, 0, 1});
    square("b", 1, {0, 0, 1});
    square("c", 2, {0, 0, -1}); // the same plane the other way round: no sibling
    Analysis split(builder.Json());
    IMViewSiblingsMap siblings;
    split.analysis->GetSiblingsMap(siblings);
    // Siblings are entered both ways, a to b and b to a, and a face without any, like c, has no
    // entry.
    EXPECT_EQ(siblings, (IMViewSiblingsMap{{split.Face("a"), split.Face("b")},
                                           {split.Face("b"), split.Face("a")}}));
}

// A fault to make in a good housing file, changed in place, and the beginning of the error it must
// cause.
struct RecordErrorCase
{
    const char* name;
    std::function<void(json&)> spoil;
    const char* error;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const RecordErrorCase& errorCase, std::ostream* out)
{
    *out << errorCase.name;
}

const json::json_pointer kRecords("/bodies/0/recognition/moulding");

// Assigning through operator[] adds a member that isn't there, which is how "bosses" gets in. The
// rib case spoils the second rib and leaves the first whole, so the path has to say ribs/1.
const RecordErrorCase kErrorCases[] = {
    {"UnknownMember", [](json& p) { p[kRecords]["bosses"] = json::array(); },
     "/bodies/0/recognition/moulding/bosses: unknown member"},
    {"UnknownFace", [](json& p) { p[kRecords]["nonCriticalFaces"][1] = "lid"; },
     "/bodies/0/recognition/moulding/nonCriticalFaces/1: unknown face \"lid\""},
    {"FaceIdNotAText", [](json& p) { p[kRecords]["letteringFaces"] = {1.5}; },
     "/bodies/0/recognition/moulding/letteringFaces/0: must be a face id"},
    {"RibWithoutFaces", [](json& p) { p[kRecords]["ribs"][1].erase("faces"); },
     "/bodies/0/recognition/moulding/ribs/1: a rib needs its faces"},
    {"RibsNotAnArray", [](json& p) { p[kRecords]["ribs"] = "r1"; },
     "/bodies/0/recognition/moulding/ribs: must be an array"},
};

class MouldingRecordError : public testing::TestWithParam<RecordErrorCase>
{
};

TEST_P(MouldingRecordError, NamesThePlaceAndTheFault)
{
    json file = MouldedHousing();
    GetParam().spoil(file);
    // Read beforehand because only the difference matters: a fault must be counted exactly once,
    // whatever failed in earlier tests.
    const unsigned long failures = FRGetFailureCount();
    try
    {
        // The records are read during construction, so the exception comes from here and no Run is
        // needed.
        Analysis spoilt(file);
        ADD_FAILURE() << "the records were taken";
    }
    catch (const FRKernelError& error)
    {
        // Only the beginning is fixed, so a message may go on with further detail.
        EXPECT_THAT(error.what(), testing::StartsWith(GetParam().error));
    }
    EXPECT_EQ(FRGetFailureCount(), failures + 1);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, MouldingRecordError, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WallThickness, TheViewModuleKeepsNoProfiles)
{
    const HostPart part(MouldedHousing());
    // The constructor itself refuses "thin walls" by throwing, so no manager comes into being.
    EXPECT_THROW(IMViewManager("thin walls", MODENT_LIST(), part.application()), FRKernelError);
}
} // namespace
