/*
 * Each test writes a part as JSON, opens it in the host and checks the feature tree, the selection
 * or the sheet metal conversion through the COM interfaces. The tree is compared as one line of
 * text, built by walking the top-level features by position and their sub-features by recursion.
 * Selections are compared as pairs of entity id and mark, in order. Conversion needs a face
 * selected first, so those tests open, select, convert and then describe the tree.
 */
#include "HostTest.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vortell::test
{
namespace
{
using nlohmann::json;

// A square plate face and a whole sphere in one body, with a small feature tree.
json Part(const json& features, const json& conversion = nullptr)
{
    // The edges e1 to e4 run end to end round a unit square, in the order the plate's loop lists
    // them. The ball has radius 1, so its area is 4 * pi = 12.566370614, and it needs no loops.
    // The order of the faces matters: tests fetch the plate as index 0 and the ball as index 1.
    json part = json::parse(R"({
      "units": {"length": "mm", "angle": "degrees"},
      "bodies": [{
        "edges": [
          {"id": "e1", "curve": {"kind": "line", "start": [0, 0, 0], "end": [1, 0, 0]}},
          {"id": "e2", "curve": {"kind": "line", "start": [1, 0, 0], "end": [1, 1, 0]}},
          {"id": "e3", "curve": {"kind": "line", "start": [1, 1, 0], "end": [0, 1, 0]}},
          {"id": "e4", "curve": {"kind": "line", "start": [0, 1, 0], "end": [0, 0, 0]}}
        ],
        "faces": [
          {"id": "plate", "area": 1,
           "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]},
           "loops": [{"kind": "outer", "coedges": ["e1", "e2", "e3", "e4"]}]},
          {"id": "ball", "area": 12.566370614,
           "surface": {"kind": "sphere", "centre": [0, 0, 5], "radius": 1}}
        ]
      }]
    })");
    // The features go in unchecked, so a test can also hand over a tree that the host must refuse.
    part["features"] = features;
    // A null conversion leaves the key out of the file altogether instead of writing a null.
    if (!conversion.is_null())
        part["bodies"][0]["sheetMetalConversion"] = conversion;
    return part;
}

std::wstring TypeName(IVoFeature* feature)
{
    // EXPECT is used because ASSERT can't return from a function that gives a value. The helpers
    // here that return something all do the same.
    BSTR name = nullptr;
    EXPECT_EQ(feature->GetTypeName(&name), S_OK);
    return TakeText(name);
}

// The tree as text: each feature's type name, its sub-features in brackets.
std::wstring Describe(IVoFeature* feature)
{
    std::wstring text = TypeName(feature);
    CComPtr<IVoFeature> sub;
    // Any answer but S_OK gives the bare name, so brackets appear only when there is a first
    // sub-feature.
    if (feature->GetFirstSubFeature(&sub) != S_OK)
        return text;
    text += L"[";
    for (bool first = true; sub; first = false)
    {
        text += (first ? L"" : L" ") + Describe(sub);
        // A new pointer for each step, since CComPtr's operator& asserts that it is empty. The
        // loop ends when the call leaves it null.
        CComPtr<IVoFeature> next;
        sub->GetNextSubFeature(&next);
        sub = next;
    }
    return text + L"]";
}

// Sub-features don't count as positions: "A B[B1 B2] C" has a count of 3. An empty tree gives an
// empty text.
std::wstring Describe(IModelDoc2* document)
{
    LONG count = 0;
    EXPECT_EQ(document->GetFeatureCount(&count), S_OK);
    std::wstring text;
    for (LONG position = 1; position <= count; ++position)
    {
        CComPtr<IVoFeature> feature;
        EXPECT_EQ(document->GetFeatureAt(position, &feature), S_OK);
        text += (position == 1 ? L"" : L" ") + Describe(feature);
    }
    return text;
}

CComPtr<IVoFeature> FeatureAt(IModelDoc2* document, LONG position)
{
    CComPtr<IVoFeature> feature;
    EXPECT_EQ(document->GetFeatureAt(position, &feature), S_OK);
    return feature;
}

CComPtr<IVoSelectionServices> SelectionOf(IModelDoc2* document)
{
    CComQIPtr<IVoDocumentServices> services(document);
    CComPtr<IVoSelectionServices> selection;
    EXPECT_TRUE(services);
    // The expectation above doesn't stop the helper, so the pointer is checked again before it is
    // used.
    if (services)
    {
        EXPECT_EQ(services->GetSelectionServices(&selection), S_OK);
    }
    return selection;
}

// The ids of the selected entities, each with its mark.
std::vector<std::pair<LONG, LONG>> Selected(IModelDoc2* document)
{
    const CComPtr<IVoSelectionServices> selection = SelectionOf(document);
    LONG count = 0;
    EXPECT_EQ(selection->GetSelectionCount(&count), S_OK);
    std::vector<std::pair<LONG, LONG>> entries;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IEntity> entity;
        // The mark starts at -1 so that one left unwritten can't pass for 0, the mark of an entity
        // selected without data.
        LONG mark = -1, id = 0;
        EXPECT_EQ(selection->GetSelection(i, &entity, &mark), S_OK);
        entity->GetId(&id);
        entries.emplace_back(id, mark);
    }
    return entries;
}

class FeatureTreeTest : public HostTest
{
protected:
    // Every call writes the same file name, so a test that opens a second part picks another name
    // for it.
    CComPtr<IModelDoc2> OpenPart(const json& part)
    {
        return Open(m_folder.write("part.json", part.dump()));
    }

    // Selects the body's face (index 0 the plate, 1 the ball) as the only entity.
    static void SelectFace(IModelDoc2* document, LONG index)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The VARIANT_FALSE
        // passed to Select replaces the earlier selection, which is what makes the face the only
        // entity.
        CComPtr<IFace> face;
        ASSERT_EQ(FirstBody(document)->GetFace(index, &face), S_OK);
        CComQIPtr<IEntity> entity(face);
        VARIANT_BOOL selected = VARIANT_FALSE;
        ASSERT_EQ(entity->Select(VARIANT_FALSE, nullptr, &selected), S_OK);
    }

    // Holds option values that the host accepts and lets a test vary only the flat pattern. The
    // HRESULT is returned unchecked because some callers expect a refusal.
    static HRESULT Convert(IModelDoc2* document, SHORT& converted, SHORT flatPattern = 1)
    {
        CComQIPtr<IVoPartDoc> part(document);
        return part->ConvertToSheetMetal(0.0, nullptr, 0.5, -1.0, 1, 0.05, flatPattern, &converted);
    }
};

TEST_F(FeatureTreeTest, TheFileGivesTheTreeInOrderWithSubFeatures)
{
    const CComPtr<IModelDoc2> document = OpenPart(Part(json::parse(R"([
        {"type": "Sketch"},
        {"type": "FlattenBends",
         "subFeatures": [{"type": "OneBend"}, {"type": "Sketch"}, {"type": "OneBend"}]},
        {"type": "Extrude"}, {"type": "Sketch2"}, {"type": "Sketch"}])")));
    // Features of one type share its name; each keeps its own.
    EXPECT_EQ(Describe(document),
              L"Sketch FlattenBends[OneBend Sketch OneBend] Extrude Sketch2 Sketch");

    // Positions count from 1; a top-level feature has no next sub-feature.
    CComPtr<IVoFeature> feature;
    // The tree has five top-level features, so 0 and 6 lie just outside the range on either side.
    EXPECT_EQ(document->GetFeatureAt(0, &feature), E_INVALIDARG);
    EXPECT_EQ(document->GetFeatureAt(6, &feature), E_INVALIDARG);
    CComPtr<IVoFeature> next;
    // Having no next sub-feature is not an error: the answer is S_FALSE with a null pointer.
    EXPECT_EQ(FeatureAt(document, 1)->GetNextSubFeature(&next), S_FALSE);
    EXPECT_EQ(next, nullptr);
    // One object per feature, whichever way it is reached.
    EXPECT_TRUE(FeatureAt(document, 3).IsEqualObject(FeatureAt(document, 3)));
}

TEST_F(FeatureTreeTest, RemovalTakesSubFeaturesAlongOrLeavesThemInPlace)
{
    const json tree = json::parse(R"([
        {"type": "A"}, {"type": "B", "subFeatures": [{"type": "B1"}, {"type": "B2"}]},
        {"type": "C"}])");
    const CComPtr<IModelDoc2> document = OpenPart(Part(tree));
    // B and B1 are fetched before the removal, because afterwards position 2 belongs to B1 and B
    // can't be reached by position.
    const CComPtr<IVoFeature> b = FeatureAt(document, 2);
    CComPtr<IVoFeature> b1;
    ASSERT_EQ(b->GetFirstSubFeature(&b1), S_OK);

    // A first argument of 0 puts the sub-features in their parent's place, so three top-level
    // features become four. With 1 they go with the parent.
    EXPECT_EQ(b->Remove(0, 0), S_OK);
    EXPECT_EQ(Describe(document), L"A B1 B2 C");
    BSTR name = nullptr;
    EXPECT_EQ(b->GetTypeName(&name), VO_E_FEATUREREMOVED);
    EXPECT_EQ(b->Remove(1, 0), VO_E_FEATUREREMOVED);
    // The promoted sub-feature is a top-level feature now and still answers.
    EXPECT_EQ(TypeName(b1), L"B1");

    // C was at position 3 and moved to 4 when B1 and B2 took the place of B.
    const CComPtr<IVoFeature> other = FeatureAt(document, 4);
    // A second argument other than 0 is not supported and must leave the tree as it was.
    EXPECT_EQ(other->Remove(1, 1), E_NOTIMPL);
    EXPECT_EQ(Describe(document), L"A B1 B2 C");

    // B is already gone from the first document, so removal with sub-features starts from a fresh
    // one.
    const CComPtr<IModelDoc2> second = Open(m_folder.write("second.json", Part(tree).dump()));
    const CComPtr<IVoFeature> whole = FeatureAt(second, 2);
    CComPtr<IVoFeature> sub;
    ASSERT_EQ(whole->GetFirstSubFeature(&sub), S_OK);
    EXPECT_EQ(whole->Remove(1, 0), S_OK);
    EXPECT_EQ(Describe(second), L"A C");
    // A sub-feature that went with its parent answers as removed through a pointer obtained
    // earlier.
    EXPECT_EQ(sub->GetTypeName(&name), VO_E_FEATUREREMOVED);
}

TEST_F(FeatureTreeTest, SelectionKeepsOrderMarksAndFilter)
{
    const CComPtr<IModelDoc2> document = OpenPart(Part(json::array()));
    const CComPtr<IVoSelectionServices> selection = SelectionOf(document);
    CComPtr<IVoSelectionData> data;
    ASSERT_EQ(selection->CreateSelectionData(&data), S_OK);
    // The mark travels in the selection data. An entity selected with a null pointer instead gets
    // mark 0.
    ASSERT_EQ(data->SetMark(4), S_OK);

    CComPtr<IFace> plate, ball;
    CComPtr<IEdge> edge;
    const CComPtr<IBody> body = FirstBody(document);
    body->GetFace(0, &plate);
    body->GetFace(1, &ball);
    body->GetEdge(0, &edge);
    LONG plateId = 0, ballId = 0, edgeId = 0;
    plate->GetId(&plateId);
    ball->GetId(&ballId);
    edge->GetId(&edgeId);
    CComQIPtr<IEntity> plateEntity(plate), ballEntity(ball), edgeEntity(edge);

    VARIANT_BOOL selected = VARIANT_FALSE;
    // The first argument of Select says whether to add: VARIANT_FALSE starts over with the edge,
    // VARIANT_TRUE puts the plate after it.
    EXPECT_EQ(edgeEntity->Select(VARIANT_FALSE, nullptr, &selected), S_OK);
    EXPECT_EQ(plateEntity->Select(VARIANT_TRUE, data, &selected), S_OK);
    EXPECT_EQ(selected, VARIANT_TRUE);
    EXPECT_EQ(Selected(document), (std::vector<std::pair<LONG, LONG>>{{edgeId, 0}, {plateId, 4}}));

    // Faces only from now on; the selection so far is dropped.
    ASSERT_EQ(selection->BeginSelection(0, voSelectFaces), S_OK);
    // An entity the filter keeps out gives S_FALSE and selected = VARIANT_FALSE, not an error
    // code.
    EXPECT_EQ(edgeEntity->Select(VARIANT_TRUE, nullptr, &selected), S_FALSE);
    EXPECT_EQ(selected, VARIANT_FALSE);
    EXPECT_EQ(ballEntity->Select(VARIANT_TRUE, nullptr, &selected), S_OK);
    // The ball was selected just before, but VARIANT_FALSE replaces it, so only the plate with
    // mark 4 is left.
    EXPECT_EQ(plateEntity->Select(VARIANT_FALSE, data, &selected), S_OK);
    EXPECT_EQ(Selected(document), (std::vector<std::pair<LONG, LONG>>{{plateId, 4}}));
    EXPECT_EQ(selection->BeginSelection(1, 42), E_INVALIDARG);

    // Clearing lifts the filter too.
    ASSERT_EQ(document->ClearSelection(), S_OK);
    EXPECT_TRUE(Selected(document).empty());
    // The faces-only filter turned this same edge away above, so its selection here shows that the
    // filter is gone.
    EXPECT_EQ(edgeEntity->Select(VARIANT_FALSE, nullptr, &selected), S_OK);
    EXPECT_EQ(Selected(document), (std::vector<std::pair<LONG, LONG>>{{edgeId, 0}}));
}

// One conversion: what the file says of the body, the flat pattern option passed in, and the
// converted flag and tree expected back. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores and must be unique.
struct ConversionCase
{
    const char* name;
    json conversion;
    SHORT flatPattern;
    SHORT converted;
    const wchar_t* tree;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConversionCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const ConversionCase& conversionCase, std::ostream* out)
{
    *out << conversionCase.name;
}

// A conversion that leaves "flattens" out still flattens. With "flattens" false the SheetMetal
// feature is appended all the same, but converted is 0 and nothing follows it. Without a
// conversion the tree keeps just its Extrude.
const ConversionCase kConversionCases[] = {
    {"FlattensWithItsBends", json::parse(R"({"bends": ["OneBend", "OneBend"]})"), 1, 1,
     L"Extrude SheetMetal FlattenBends[OneBend OneBend] ProcessBends FlatPattern"},
    {"WithoutFlatPattern", json::parse(R"({"bends": ["SketchBend"]})"), 0, 1,
     L"Extrude SheetMetal FlattenBends[SketchBend] ProcessBends"},
    {"NotFlattened", json::parse(R"({"flattens": false, "bends": ["OneBend"]})"), 1, 0,
     L"Extrude SheetMetal"},
    {"NotConvertible", nullptr, 1, 0, L"Extrude"},
};

class SheetMetalConversionTest : public FeatureTreeTest,
                                 public ::testing::WithParamInterface<ConversionCase>
{
};

TEST_P(SheetMetalConversionTest, AppendsTheFeaturesOfTheBody)
{
    const CComPtr<IModelDoc2> document =
        OpenPart(Part(json::parse(R"([{"type": "Extrude"}])"), GetParam().conversion));
    SelectFace(document, 0);
    SHORT converted = -1;
    // The call gives S_OK in all the cases, even when nothing was converted; only the flag and the
    // tree tell them apart.
    EXPECT_EQ(Convert(document, converted, GetParam().flatPattern), S_OK);
    EXPECT_EQ(converted, GetParam().converted);
    EXPECT_EQ(Describe(document), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetMetalConversionTest, ::testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeatureTreeTest, ConversionNeedsOnePlanarFaceSelectedAndSoundOptions)
{
    const CComPtr<IModelDoc2> document =
        OpenPart(Part(json::array(), json::parse(R"({"bends": ["OneBend"]})")));
    CComQIPtr<IVoPartDoc> part(document);
    SHORT converted = -1;
    // This must come before the first SelectFace, while the selection is still empty.
    EXPECT_EQ(Convert(document, converted), E_INVALIDARG) << "nothing selected";
    SelectFace(document, 1);
    EXPECT_EQ(Convert(document, converted), E_INVALIDARG) << "a sphere";
    // With the plate selected the face is no longer a reason to refuse, so the calls below fail
    // because of their options.
    SelectFace(document, 0);
    // The document merely serves as some object that is not null, for an argument that must be
    // null.
    EXPECT_EQ(part->ConvertToSheetMetal(0.0, document, 0.5, -1.0, 1, 0.05, 1, &converted),
              E_NOTIMPL);
    EXPECT_EQ(part->ConvertToSheetMetal(0.0, nullptr, 0.0, -1.0, 1, 0.05, 1, &converted),
              E_INVALIDARG);
    EXPECT_EQ(part->ConvertToSheetMetal(-1.0, nullptr, 0.5, -1.0, 1, 0.05, 1, &converted),
              E_INVALIDARG);
    // It started at -1, so a refused call does write the flag.
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(Describe(document), L"");
}
// The features that made and changed a face, and what each was made from.
TEST_F(FeatureTreeTest, FacesKnowTheFeaturesThatShapedThem)
{
    // The plate is made by Extrude, then changed by Hole inside the folder and last by Fillet. No
    // feature names the ball.
    const CComPtr<IModelDoc2> document = OpenPart(Part(json::parse(R"([
        {"type": "Extrude", "madeFaces": ["plate"]},
        {"type": "Folder", "subFeatures": [
            {"type": "Hole", "changedFaces": ["plate"], "holeStandard": 3}]},
        {"type": "Fillet", "changedFaces": ["plate"]}])")));
    CComPtr<IFace> plate, ball;
    ASSERT_EQ(FirstBody(document)->GetFace(0, &plate), S_OK);
    ASSERT_EQ(FirstBody(document)->GetFace(1, &ball), S_OK);
    CComQIPtr<IVoFaceHistory> plateHistory(plate), ballHistory(ball);
    ASSERT_TRUE(plateHistory && ballHistory);

    CComPtr<IVoFeature> making, changing;
    ASSERT_EQ(plateHistory->GetMakingFeature(&making), S_OK);
    EXPECT_EQ(TypeName(making), L"Extrude");
    ASSERT_EQ(plateHistory->GetLastChangingFeature(&changing), S_OK);
    EXPECT_EQ(TypeName(changing), L"Fillet");
    CComPtr<IVoFeature> none;
    // S_FALSE leaves the pointer null, so it can be passed again below.
    EXPECT_EQ(ballHistory->GetMakingFeature(&none), S_FALSE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(ballHistory->GetLastChangingFeature(&none), S_FALSE);

    // Only a hole definition gives a standard.
    CComPtr<IVoFeatureDefinition> plain;
    ASSERT_EQ(making->GetDefinition(&plain), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(plain->GetFeatureTypeName(&name), S_OK);
    EXPECT_EQ(TakeText(name), L"Extrude");
    // The query for the hole interface comes back empty on the definition of an Extrude.
    EXPECT_FALSE(CComQIPtr<IVoHoleDefinition>(plain));
    CComPtr<IVoFeature> folder = FeatureAt(document, 2), hole;
    ASSERT_EQ(folder->GetFirstSubFeature(&hole), S_OK);
    CComPtr<IVoFeatureDefinition> holeDefinition;
    ASSERT_EQ(hole->GetDefinition(&holeDefinition), S_OK);
    CComQIPtr<IVoHoleDefinition> standard(holeDefinition);
    ASSERT_TRUE(standard);
    LONG code = -1;
    EXPECT_EQ(standard->GetSizeStandard(&code), S_OK);
    EXPECT_EQ(code, 3);

    // A removed feature shapes nothing any more.
    ASSERT_EQ(FeatureAt(document, 3)->Remove(1, 0), S_OK);
    // The pointer still holds the Fillet, and CComPtr's operator& asserts that it is empty.
    changing.Release();
    ASSERT_EQ(plateHistory->GetLastChangingFeature(&changing), S_OK);
    // With Fillet gone, the last change falls back to Hole, which counts although it is a
    // sub-feature.
    EXPECT_EQ(TypeName(changing), L"Hole");
    CComPtr<IVoFeatureDefinition> removed;
    EXPECT_EQ(FeatureAt(document, 1)->Remove(1, 0), S_OK);
    EXPECT_EQ(making->GetDefinition(&removed), VO_E_FEATUREREMOVED);
}

TEST_F(FeatureTreeTest, FeaturesNameFacesOfTheirBody)
{
    // Each message starts with the path to the faulty value in the file. The id e1 exists but
    // belongs to an edge, and body 1 is out of range because the part has one body, index 0.
    const std::pair<json, std::string> faults[] = {
        {json::parse(R"([{"type": "Hole", "madeFaces": ["nothing"]}])"),
         "/features/0/madeFaces/0: unknown face \"nothing\""},
        {json::parse(R"([{"type": "Hole", "changedFaces": ["e1"]}])"),
         "/features/0/changedFaces/0: unknown face \"e1\""},
        {json::parse(R"([{"type": "Hole", "body": 1, "madeFaces": ["plate"]}])"),
         "/features/0/body: must be the index of one of the part's bodies"},
        {json::parse(R"([{"type": "Hole", "holeStandard": -1}])"),
         "/features/0/holeStandard: must be a whole number from 0 to 1000"},
    };
    for (const auto& [features, message] : faults)
    {
        SCOPED_TRACE(message);
        CComPtr<IModelDoc2> document;
        const auto path = m_folder.write("bad.json", Part(features).dump());
        EXPECT_EQ(m_app->OpenPart(path.wstring().c_str(), &document), VO_E_BADPARTFILE);
        // Only a part of the error text has to match. Going through a path turns it into a
        // std::string that can be searched.
        EXPECT_NE(std::filesystem::path(GetLastOpenError()).string().find(message),
                  std::string::npos)
            << std::filesystem::path(GetLastOpenError()).string();
    }
}

} // namespace
} // namespace vortell::test
