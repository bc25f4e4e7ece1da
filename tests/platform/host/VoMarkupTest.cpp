/*
 * Checks how annotations, dimensions and a tolerance scheme written in a part file come back
 * through the document's interfaces, how faulty entries are refused, and how the modeller builds
 * an arc. A part is written as JSON into the test's folder, opened, and then walked: from the
 * markup to its annotations, from a feature along its chain of dimensions, and from the linker to
 * the scheme's tolerances and back to the annotations showing them. The fault cases change one
 * member of the same JSON, so an edit to that part can shift ids, indexes and places expected
 * elsewhere.
 */
#include "HostTest.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace vortell::test
{
namespace
{
using nlohmann::json;
using ::testing::HasSubstr;

// One body of a single face, so that the annotations' entity ids follow the body's three.
json MarkedPart()
{
    // The body, edge and face take ids 1 to 3, so the annotations get 4, 5 and 6. Two dimensions
    // and a scheme tolerance share "length", which lets the tests check that they reach one
    // object. Some entries leave values out on purpose: the chamfer has no form, the runout no
    // width, and the frame's second row has only an empty text, which must stay distinct from a
    // missing one.
    return json::parse(R"({
      "units": {"length": "inch", "angle": "degrees"},
      "bodies": [{
        "edges": [{"id": "c", "curve": {"kind": "circle", "centre": [0, 0, 0],
                                        "normal": [0, 0, 1], "radius": 0.01}}],
        "faces": [{"id": "disc", "area": 0.000314159,
                   "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]},
                   "loops": [{"kind": "outer", "coedges": ["c"]}]}]
      }],
      "annotations": [
        {"id": "length", "kind": "dimension"},
        {"id": "frame", "kind": "frame",
         "rows": [{"tolerance": "0.05", "datums": ["A", "B"]}, {"secondTolerance": ""}]},
        {"id": 7, "kind": "note"}
      ],
      "features": [
        {"type": "Extrude"},
        {"type": "Revolve", "dimensions": [
          {"kind": "linear", "annotation": "length",
           "tolerance": {"kind": "bilateral", "lower": -0.0001, "upper": 0.0002}},
          {"kind": "angular", "shown": false},
          {"kind": "count", "annotation": "length"}
        ]}
      ],
      "toleranceScheme": [
        {"kind": "size", "lower": 0.0001, "upper": 0.0003, "annotation": "length"},
        {"kind": "size", "lower": -0.01, "upper": 0.01, "sizes": "chamfer"},
        {"kind": "flatness", "width": 0.00002, "annotation": "frame"},
        {"kind": "runout"},
        {"kind": "compositePosition", "widths": [0.0002, 0.00005]}
      ]
    })");
}

// Opens the marked part anew for each test, so a test may change it, as the one removing a feature
// does.
class VoMarkupTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_document = Open(m_folder.write("marked.json", MarkedPart().dump()));
        ASSERT_TRUE(m_document);
        ASSERT_EQ(m_document->GetMarkup(&m_markup), S_OK);
    }

    void TearDown() override
    {
        // The fixture's references to the markup and the document go before the base class takes
        // down what it set up.
        m_markup.Release();
        m_document.Release();
        HostTest::TearDown();
    }

    // Fetches the annotations in one call, in the order of the file, and returns them as owning
    // pointers.
    std::vector<CComPtr<IAnnotation>> Annotations() const
    {
        LONG count = 0;
        EXPECT_EQ(m_markup->GetAnnotationCount(&count), S_OK);
        // One place more than needed: three annotations give four places, and the last must come
        // back null. It also keeps the buffer from being empty when there are no annotations.
        std::vector<IAnnotation*> raw(static_cast<std::size_t>(count) + 1, nullptr);
        EXPECT_EQ(m_markup->GetAnnotations(count + 1, raw.data()), S_OK);
        EXPECT_EQ(raw.back(), nullptr) << "a place beyond the annotations is null";
        std::vector<CComPtr<IAnnotation>> annotations;
        for (IAnnotation* annotation : raw)
            if (annotation != nullptr)
                annotations.emplace_back().Attach(annotation);
        return annotations;
    }

    // The scheme's tolerances, as the entries of its list give them.
    std::vector<CComPtr<IUnknown>> SchemeTolerances(IVoSchemeLinker* linker) const
    {
        CComPtr<IUnknown> data;
        EXPECT_EQ(linker->GetSchemeData(&data), S_OK);
        // The scheme's data comes as a plain IUnknown; the tolerances are reached through its part
        // interface, then the list, then each entry.
        CComQIPtr<IVoSchemePart> part(data);
        EXPECT_TRUE(part);
        CComPtr<IVoSchemeList> list;
        EXPECT_EQ(part->GetTolerances(&list), S_OK);
        LONG count = 0;
        EXPECT_EQ(list->GetCount(&count), S_OK);
        std::vector<CComPtr<IUnknown>> tolerances;
        for (LONG i = 0; i < count; ++i)
        {
            CComPtr<IVoSchemeEntry> entry;
            EXPECT_EQ(list->GetItem(i, &entry), S_OK);
            // A new empty pointer is appended and its address passed on, so position i of the
            // result always belongs to entry i, even if the call fails.
            EXPECT_EQ(entry->GetTolerance(&tolerances.emplace_back()), S_OK);
        }
        CComPtr<IVoSchemeEntry> none;
        // Valid indexes run from 0 to count - 1, so count itself is the first to be refused.
        EXPECT_EQ(list->GetItem(count, &none), E_INVALIDARG);
        return tolerances;
    }

    // The linker is not on the markup interface itself: the markup object is first queried for its
    // scheme access.
    CComPtr<IVoSchemeLinker> Linker() const
    {
        CComQIPtr<IVoSchemeAccess> access(m_markup);
        EXPECT_TRUE(access);
        CComPtr<IVoSchemeLinker> linker;
        EXPECT_EQ(access->GetLinker(&linker), S_OK);
        return linker;
    }

    CComPtr<IModelDoc2> m_document;
    CComPtr<IVoMarkup> m_markup;
};

// Tells whether the object supports the interface. The reference gained by the query is released
// again on return.
template <class Interface>
bool Answers(IUnknown* object)
{
    CComQIPtr<Interface> answer(object);
    return answer != nullptr;
}

TEST_F(VoMarkupTest, AnnotationsAreEntitiesWithKindsAndFrameRows)
{
    const auto annotations = Annotations();
    ASSERT_EQ(annotations.size(), 3u);
    // In the order of the file's annotations, which is also the order of their ids.
    const LONG kinds[] = {voAnnotationDimension, voAnnotationToleranceFrame, voAnnotationNote};
    for (std::size_t i = 0; i < annotations.size(); ++i)
    {
        LONG kind = 0;
        EXPECT_EQ(annotations[i]->GetAnnotationKind(&kind), S_OK);
        EXPECT_EQ(kind, kinds[i]);
        CComQIPtr<IEntity> entity(annotations[i]);
        ASSERT_TRUE(entity);
        LONG id = 0;
        EXPECT_EQ(entity->GetEntityKind(&kind), S_OK);
        EXPECT_EQ(kind, voEntityAnnotation);
        EXPECT_EQ(entity->GetId(&id), S_OK);
        EXPECT_EQ(id, static_cast<LONG>(4 + i)) << "after the body, its edge and its face";
    }

    // An annotation is selected like any entity (as a finding's entities are).
    CComQIPtr<IEntity> note(annotations[2]);
    VARIANT_BOOL selected = VARIANT_FALSE;
    EXPECT_EQ(note->Select(VARIANT_FALSE, nullptr, &selected), S_OK);
    EXPECT_EQ(selected, VARIANT_TRUE);
    CComQIPtr<IVoDocumentServices> services(m_document);
    CComPtr<IVoSelectionServices> selection;
    ASSERT_EQ(services->GetSelectionServices(&selection), S_OK);
    CComPtr<IEntity> picked;
    LONG mark = -1;
    // The note is the only thing selected, so it must be at index 0.
    ASSERT_EQ(selection->GetSelection(0, &picked, &mark), S_OK);
    EXPECT_EQ(picked, note);

    IUnknown* none = Sentinel<IUnknown>();
    // A note has no detail. That is told by S_FALSE and a null pointer, not by an error code.
    EXPECT_EQ(annotations[2]->GetDetail(&none), S_FALSE);
    EXPECT_EQ(none, nullptr);

    CComPtr<IUnknown> detail;
    ASSERT_EQ(annotations[1]->GetDetail(&detail), S_OK);
    CComQIPtr<IVoToleranceFrame> frame(detail);
    ASSERT_TRUE(frame);
    SHORT rows = 0;
    EXPECT_EQ(frame->GetRowCount(&rows), S_OK);
    ASSERT_EQ(rows, 2);
    // The five texts of a row: the tolerance, the second tolerance and up to three datums. Row 0
    // has "0.05", A and B, so places 1 and 4 stay null.
    std::array<BSTR, 5> texts{};
    ASSERT_EQ(frame->GetRow(0, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4]), S_OK);
    EXPECT_EQ(TakeText(texts[0]), L"0.05");
    EXPECT_EQ(texts[1], nullptr) << "a text the row does not have is null";
    EXPECT_EQ(TakeText(texts[2]), L"A");
    EXPECT_EQ(TakeText(texts[3]), L"B");
    EXPECT_EQ(texts[4], nullptr);
    ASSERT_EQ(frame->GetRow(1, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4]), S_OK);
    EXPECT_EQ(texts[0], nullptr);
    // A null BSTR is commonly read as an empty string, so comparing the text alone could not tell
    // an empty second tolerance from a missing one.
    ASSERT_NE(texts[1], nullptr) << "an empty text is there";
    EXPECT_EQ(TakeText(texts[1]), L"");
    EXPECT_EQ(frame->GetRow(2, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4]),
              E_INVALIDARG);
}

TEST_F(VoMarkupTest, FeaturesGiveTheirDimensionsInOrder)
{
    CComPtr<IVoFeature> feature;
    // Features are counted from 1 here: 1 is the Extrude, which has no dimensions, and 2 the
    // Revolve. In the JSON pointers further down the same Revolve is /features/1.
    ASSERT_EQ(m_document->GetFeatureAt(1, &feature), S_OK);
    IVoDimension* none = Sentinel<IVoDimension>();
    EXPECT_EQ(feature->GetFirstDimension(&none), S_FALSE);
    EXPECT_EQ(none, nullptr);

    // Emptied first, because its address is passed again below.
    feature.Release();
    CComPtr<IVoDimension> dimension;
    ASSERT_EQ(m_document->GetFeatureAt(2, &feature), S_OK);
    ASSERT_EQ(feature->GetFirstDimension(&dimension), S_OK);
    LONG kind = -1;
    EXPECT_EQ(dimension->GetDimensionKind(&kind), S_OK);
    EXPECT_EQ(kind, voDimensionLinear);
    CComPtr<IVoDimensionTolerance> tolerance;
    ASSERT_EQ(dimension->GetTolerance(&tolerance), S_OK);
    double lower = 0.0, upper = 0.0;
    EXPECT_EQ(tolerance->GetToleranceKind(&kind), S_OK);
    EXPECT_EQ(kind, voToleranceBilateral);
    EXPECT_EQ(tolerance->GetValues(&lower, &upper), S_OK);
    // The value comes back just as written, although the file gives inch as its length unit: the
    // unit does not scale it. The exact comparison relies on that.
    EXPECT_EQ(lower, -0.0001);
    EXPECT_EQ(upper, 0.0002);
    CComQIPtr<IVoShownDimension> shown(dimension);
    ASSERT_TRUE(shown);
    CComPtr<IAnnotation> firstAnnotation;
    EXPECT_EQ(shown->GetAnnotation(&firstAnnotation), S_OK);

    CComPtr<IVoDimension> hidden;
    // The chain follows the file: linear, angular, count. Hidden dimensions stay in it and differ
    // only in not answering the shown interface.
    ASSERT_EQ(dimension->GetNextDimension(&hidden), S_OK);
    EXPECT_FALSE(Answers<IVoShownDimension>(hidden)) << "a hidden dimension is not shown";
    CComPtr<IVoDimensionTolerance> noTolerance;
    // No tolerance in the file gives S_FALSE, the same answer as for a feature without dimensions.
    EXPECT_EQ(hidden->GetTolerance(&noTolerance), S_FALSE);

    CComPtr<IVoDimension> count3;
    ASSERT_EQ(hidden->GetNextDimension(&count3), S_OK);
    EXPECT_EQ(count3->GetDimensionKind(&kind), S_OK);
    EXPECT_EQ(kind, voDimensionCount);
    CComQIPtr<IVoShownDimension> sharing(count3);
    ASSERT_TRUE(sharing);
    CComPtr<IAnnotation> sharedAnnotation;
    EXPECT_EQ(sharing->GetAnnotation(&sharedAnnotation), S_OK);
    EXPECT_EQ(sharedAnnotation, firstAnnotation) << "two dimensions, one annotation object";

    IVoDimension* past = Sentinel<IVoDimension>();
    EXPECT_EQ(count3->GetNextDimension(&past), S_FALSE);
    EXPECT_EQ(past, nullptr);

    // The dimensions leave the model with their feature.
    ASSERT_EQ(feature->Remove(1, 0), S_OK);
    // Pointers held from before the removal can still be called, but they answer with an error.
    // Through it a caller can tell a removed feature from the end of the chain, which is S_FALSE.
    EXPECT_EQ(dimension->GetNextDimension(&past), VO_E_FEATUREREMOVED);
    EXPECT_EQ(feature->GetFirstDimension(&past), VO_E_FEATUREREMOVED);
}

TEST_F(VoMarkupTest, SchemeTolerancesAnswerTheirKindAndLinkToTheirAnnotations)
{
    const auto linker = Linker();
    // In the order of the file's toleranceScheme: length size, chamfer size, flatness, runout,
    // composite position. The indexes below depend on it.
    const auto tolerances = SchemeTolerances(linker);
    ASSERT_EQ(tolerances.size(), 5u);
    for (const auto& tolerance : tolerances)
        EXPECT_TRUE(Answers<IVoSchemeTolerance>(tolerance));

    // The size of a length answers none of the sized-feature interfaces.
    CComQIPtr<IVoSizeLimits> size(tolerances[0]);
    ASSERT_TRUE(size);
    double lower = 0.0, upper = 0.0;
    EXPECT_EQ(size->GetLimits(&lower, &upper), S_OK);
    EXPECT_EQ(lower, 0.0001);
    EXPECT_EQ(upper, 0.0003);
    EXPECT_FALSE(Answers<IVoSizedChamfer>(tolerances[0]));
    EXPECT_FALSE(Answers<IVoSizedAngle>(tolerances[0]));
    EXPECT_FALSE(Answers<IVoZoneWidth>(tolerances[0]));

    CComQIPtr<IVoSizedChamfer> chamfer(tolerances[1]);
    ASSERT_TRUE(chamfer);
    LONG form = 0;
    // The interface tells what is sized and the value may still be missing: this entry names no
    // form, so the call fails with VO_E_NOVALUE.
    EXPECT_EQ(chamfer->GetChamferForm(&form), VO_E_NOVALUE);

    // A zone tolerance has a width in place of limits, and flatness does not pass for a position
    // zone either.
    EXPECT_FALSE(Answers<IVoSizeLimits>(tolerances[2]));
    EXPECT_FALSE(Answers<IVoPositionZone>(tolerances[2]));
    CComQIPtr<IVoFlatnessZone> flatness(tolerances[2]);
    ASSERT_TRUE(flatness);
    double width = 0.0;
    EXPECT_EQ(flatness->GetWidth(&width), S_OK);
    EXPECT_EQ(width, 0.00002);

    CComQIPtr<IVoRunoutZone> runout(tolerances[3]);
    ASSERT_TRUE(runout);
    EXPECT_EQ(runout->GetWidth(&width), VO_E_NOVALUE);

    CComQIPtr<IVoCompositePositionZone> composite(tolerances[4]);
    ASSERT_TRUE(composite);
    double feature = 0.0;
    // The pattern's width comes first, the features' second, as in the file's "widths".
    EXPECT_EQ(composite->GetWidths(&width, &feature), S_OK);
    EXPECT_EQ(width, 0.0002);
    EXPECT_EQ(feature, 0.00005);

    const auto annotations = Annotations();
    // For each tolerance, the index of the annotation it names: the first names "length" (0), the
    // third "frame" (1), and the others name none.
    const std::optional<std::size_t> shownBy[] = {0, std::nullopt, 1, std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < tolerances.size(); ++i)
    {
        CComPtr<IUnknown> shown;
        const HRESULT hr = linker->GetShowingObject(tolerances[i], &shown);
        if (!shownBy[i])
        {
            EXPECT_EQ(hr, S_FALSE) << i;
            continue;
        }
        EXPECT_EQ(hr, S_OK) << i;
        CComQIPtr<IAnnotation> annotation(shown);
        EXPECT_EQ(annotation, annotations[*shownBy[i]]) << i;
    }
    CComPtr<IUnknown> shown;
    // An object that is no scheme tolerance is an invalid argument, unlike a tolerance that
    // nothing shows, which gives S_FALSE.
    EXPECT_EQ(linker->GetShowingObject(annotations[0], &shown), E_INVALIDARG);
}

// A part without a tolerance scheme still has the scheme's data, but no tolerances.
TEST_F(HostTest, APartWithoutSchemeHasNoSchemeTolerances)
{
    json part = MarkedPart();
    // Only the scheme is taken out. The annotations and dimensions stay, so the missing list can
    // have no other cause.
    part.erase("toleranceScheme");
    const CComPtr<IModelDoc2> document = Open(m_folder.write("plain.json", part.dump()));
    ASSERT_TRUE(document);
    CComPtr<IVoMarkup> markup;
    ASSERT_EQ(document->GetMarkup(&markup), S_OK);
    CComQIPtr<IVoSchemeAccess> access(markup);
    CComPtr<IVoSchemeLinker> linker;
    ASSERT_EQ(access->GetLinker(&linker), S_OK);
    CComPtr<IUnknown> data;
    ASSERT_EQ(linker->GetSchemeData(&data), S_OK);
    CComQIPtr<IVoSchemePart> scheme(data);
    ASSERT_TRUE(scheme);
    IVoSchemeList* list = Sentinel<IVoSchemeList>();
    // There is no list at all, not an empty one, so a caller has to check for S_FALSE before
    // asking for a count.
    EXPECT_EQ(scheme->GetTolerances(&list), S_FALSE);
    EXPECT_EQ(list, nullptr);
}

// One way to spoil the marked part, with the error that opening it must then give.
struct MarkupFault
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only, as GoogleTest demands.
    const char* name;
    const char* pointer; // of the member to set
    json value;
    // The place the error must name. In the cases below it equals the pointer.
    const char* place;
    const char* fault;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// MarkupFault. Without it, failures would print the case in a far less readable form.
void PrintTo(const MarkupFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class MarkupFaultTest : public HostTest, public ::testing::WithParamInterface<MarkupFault>
{
};

TEST_P(MarkupFaultTest, IsRefusedWithItsPlace)
{
    const MarkupFault& fault = GetParam();
    json part = MarkedPart();
    // Replaces the member, or adds it when its parent lacks it: "RowsOfANote" gives the note a
    // "rows" member it did not have.
    part[json::json_pointer(fault.pointer)] = fault.value;
    const auto file = m_folder.write("faulty.json", part.dump());
    CComPtr<IModelDoc2> document;
    EXPECT_EQ(m_app->OpenPart(file.wstring().c_str(), &document), VO_E_BADPARTFILE);
    const std::wstring error = GetLastOpenError();
    // Narrowing character by character keeps the text compared below, since the expected places
    // and faults are plain ASCII.
    const std::string text(error.begin(), error.end());
    // For "NegativeWidth" this looks for ": /toleranceScheme/2/width: must not be negative". The
    // leading colon makes the place match from its start, not as the tail of a longer one.
    EXPECT_THAT(text, HasSubstr(std::string(": ") + fault.place + ": " + fault.fault));
}

// The braces decide the JSON type: a list of pairs that each begin with a string becomes an
// object, as {{"lower", 0.1}} does, and other lists become arrays, as {0.1} does.
const MarkupFault kMarkupFaults[] = {
    {"UnknownAnnotation", "/features/1/dimensions/0/annotation", "nothing",
     "/features/1/dimensions/0/annotation", "unknown annotation \"nothing\""},
    {"DuplicateAnnotationId", "/annotations/2/id", "frame", "/annotations/2/id",
     "duplicate annotation id \"frame\""},
    {"RowsOfANote", "/annotations/2/rows", json::array(), "/annotations/2/rows",
     "only a tolerance frame has rows"},
    {"FourDatums",
     "/annotations/1/rows/0/datums",
     {"A", "B", "C", "D"},
     "/annotations/1/rows/0/datums",
     "a frame names at most three datums"},
    {"UnknownDimensionKind", "/features/1/dimensions/1/kind", "arc",
     "/features/1/dimensions/1/kind", "unknown value \"arc\""},
    {"ToleranceKindMissing",
     "/features/1/dimensions/0/tolerance",
     {{"lower", 0.1}},
     "/features/1/dimensions/0/tolerance",
     "missing member \"kind\""},
    {"SizeWithoutUpper",
     "/toleranceScheme/0",
     {{"kind", "size"}, {"lower", 0.0}},
     "/toleranceScheme/0",
     "missing member \"upper\""},
    {"FormOfALength", "/toleranceScheme/0/chamferForm", "distances",
     "/toleranceScheme/0/chamferForm", "only a chamfer has a form"},
    {"OneCompositeWidth",
     "/toleranceScheme/4/widths",
     {0.1},
     "/toleranceScheme/4/widths",
     "must be the pattern's and the features' widths"},
    {"NegativeWidth", "/toleranceScheme/2/width", -0.1, "/toleranceScheme/2/width",
     "must not be negative"},
    {"WidthOfASize", "/toleranceScheme/0/width", 0.1, "/toleranceScheme/0/width", "unknown member"},
};

// Names each test after its case, as in Faults/MarkupFaultTest.IsRefusedWithItsPlace/FourDatums,
// in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Faults, MarkupFaultTest, ::testing::ValuesIn(kMarkupFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The arc through three points of a quarter circle of radius 2 about (1, 1, 0).
TEST_F(HostTest, TheModellerMakesTheArcThroughThreePoints)
{
    CComPtr<IModeler> modeler;
    ASSERT_EQ(m_app->GetGeometryEngine(&modeler), S_OK);
    const double r = 2.0;
    // Half of the quarter turn, which puts the middle point at about (2.414, 2.414, 0).
    const double half = std::numbers::pi / 4;
    const double start[] = {3, 1, 0};
    const double through[] = {1 + r * std::cos(half), 1 + r * std::sin(half), 0};
    const double end[] = {1, 3, 0};
    CComPtr<ICurve> arc;
    ASSERT_EQ(modeler->CreateArc(start, through, end, &arc), S_OK);
    LONG kind = 0;
    EXPECT_EQ(arc->GetCurveKind(&kind), S_OK);
    EXPECT_EQ(kind, voCurveCircle);
    double centre[3] = {}, normal[3] = {}, radius = 0.0;
    ASSERT_EQ(arc->GetCircle(centre, normal, &radius), S_OK);
    EXPECT_NEAR(radius, 2.0, 1e-12);
    EXPECT_NEAR(centre[0], 1.0, 1e-12);
    EXPECT_NEAR(centre[1], 1.0, 1e-12);
    EXPECT_NEAR(normal[2], 1.0, 1e-12) << "counter-clockwise from start through the middle";
    double t0 = -1.0, t1 = 0.0;
    EXPECT_EQ(arc->GetParamRange(&t0, &t1), S_OK);
    // The parameter is the angle turned from the start point, so a quarter circle runs from 0 to
    // pi / 2.
    EXPECT_EQ(t0, 0.0);
    EXPECT_NEAR(t1, std::numbers::pi / 2, 1e-12);

    // The same points the other way round turn about the opposite normal.
    CComPtr<ICurve> back;
    ASSERT_EQ(modeler->CreateArc(end, through, start, &back), S_OK);
    ASSERT_EQ(back->GetCircle(centre, normal, &radius), S_OK);
    EXPECT_NEAR(normal[2], -1.0, 1e-12);

    // (2, 2, 0) is the middle of the chord from (3, 1, 0) to (1, 3, 0). Raised by 5e-7 the point
    // is within the modeller's length tolerance of 1e-6 and counts as on the line, so no circle is
    // fixed; raised by 2e-6 it is clear of it.
    const double onChord[] = {2, 2, 5e-7};
    const double nearChord[] = {2, 2, 2e-6};
    CComPtr<ICurve> none;
    EXPECT_EQ(modeler->CreateArc(start, onChord, end, &none), VO_E_BADGEOMETRY);
    // Two equal points leave the circle undetermined, just as three on a line do.
    EXPECT_EQ(modeler->CreateArc(start, start, end, &none), VO_E_BADGEOMETRY);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(modeler->CreateArc(start, nearChord, end, &none), S_OK)
        << "two micrometres off the chord is an arc";
}
} // namespace
} // namespace vortell::test
