// How an open part is shown: appearances of the part and its faces, selections with their
// style and data, zoom to the selection, display settings and model states, each call
// recorded in the order made.
#include "HostTest.h"

#include <nlohmann/json.hpp>

#include <VoDisplay.h>
#include <vortell/DocumentControl.h>

#include <array>
#include <string>
#include <vector>

namespace vortell::test
{
namespace
{
using Appearance = std::array<double, 9>;

// The expectation does not stop the test, so a failed GetName is reported and TakeText still gets
// whatever name holds by then, null if the call left it alone.
std::wstring NameOf(IVoModelState* state)
{
    BSTR name = nullptr;
    EXPECT_EQ(state->GetName(&name), S_OK);
    return TakeText(name);
}

// Two sides of one document: m_display makes the calls a client would make, and m_control reads
// back what the host recorded of them and changes the model state.
class DisplayServicesTest : public BlockWithHoleTest
{
protected:
    void SetUp() override
    {
        // The base goes first: m_document, which both pointers below are taken from, is not opened
        // here.
        BlockWithHoleTest::SetUp();
        m_control = GetDocumentControl(m_document);
        ASSERT_NE(m_control, nullptr);
        // Assigning to a CComQIPtr queries for the interface and leaves null when there is none,
        // so the check below is what reports a missing one.
        m_display = m_document;
        ASSERT_TRUE(m_display);
    }

    void TearDown() override
    {
        // Members outlive TearDown, so without this release the fixture would still hold a
        // reference to the document while the base takes it down.
        m_display.Release();
        BlockWithHoleTest::TearDown();
    }

    CComPtr<IFace> face(LONG index)
    {
        CComPtr<IFace> found;
        EXPECT_EQ(m_body->GetFace(index, &found), S_OK);
        return found;
    }

    static CComQIPtr<IVoFaceAppearance> appearanceOf(IFace* face) { return face; }

    // The result of GetId is not checked; an id the call did not write reads as 0.
    static LONG idOf(IFace* face)
    {
        LONG id = 0;
        face->GetId(&id);
        return id;
    }

    // Matches how the call log names a face: one with id 12 is "face 12".
    static std::wstring faceText(IFace* face) { return L"face " + std::to_wstring(idOf(face)); }

    // A plain pointer, with no reference of its own to release in TearDown.
    DocumentControl* m_control = nullptr;
    CComQIPtr<IVoDocumentDisplay> m_display;
};

// GetAppearance tells by its result whose values it gave: S_OK for the face's own, S_FALSE for the
// part's. Both are success codes and the values are written either way, so the result and the
// array are checked together.
TEST_F(DisplayServicesTest, AFaceShowsThePartsAppearanceUntilItIsGivenItsOwn)
{
    Appearance part{};
    ASSERT_EQ(m_display->GetAppearance(part.data()), S_OK);
    const CComQIPtr<IVoFaceAppearance> top = face(0);

    Appearance shown{};
    EXPECT_EQ(top->GetAppearance(shown.data()), S_FALSE);
    EXPECT_EQ(shown, part);
    EXPECT_EQ(top->RemoveAppearance(), S_FALSE);

    // One value differs from the part's, so a comparison can tell the two apart. It is the 0.5 at
    // index 7 of the nine values in the SetAppearance entry below.
    Appearance own = part;
    own[voAppearanceTransparency] = 0.5;
    ASSERT_EQ(top->SetAppearance(own.data()), S_OK);
    EXPECT_EQ(top->GetAppearance(shown.data()), S_OK);
    EXPECT_EQ(shown, own);
    // Other faces are not touched.
    Appearance other{};
    EXPECT_EQ(appearanceOf(face(1))->GetAppearance(other.data()), S_FALSE);
    EXPECT_EQ(other, part);

    // One value out of range refuses the whole array: the face keeps what it had, and the refused
    // call is missing from the expected log.
    Appearance outside = own;
    outside[voAppearanceRed] = 1.5;
    EXPECT_EQ(top->SetAppearance(outside.data()), E_INVALIDARG);
    EXPECT_EQ(top->GetAppearance(shown.data()), S_OK);
    EXPECT_EQ(shown, own);

    // S_OK this time, as there is something to remove; the same call gave S_FALSE before the face
    // had values of its own.
    EXPECT_EQ(top->RemoveAppearance(), S_OK);
    EXPECT_EQ(top->GetAppearance(shown.data()), S_FALSE);
    EXPECT_EQ(shown, part);

    const std::wstring name = faceText(face(0));
    // Nine entries for ten appearance calls, the refused SetAppearance being the one left out. A
    // RemoveAppearance that found nothing is still there, and GetFace and GetId leave no entry.
    const std::vector<std::wstring> expected{
        L"GetPartAppearance",
        L"GetAppearance " + name,
        L"RemoveAppearance " + name,
        L"SetAppearance " + name + L" 0.79 0.82 0.86 0.4 0.8 0.3 0.25 0.5 0",
        L"GetAppearance " + name,
        L"GetAppearance " + faceText(face(1)),
        L"GetAppearance " + name,
        L"RemoveAppearance " + name,
        L"GetAppearance " + name,
    };
    EXPECT_EQ(m_control->CallLog(), expected);
}

TEST_F(DisplayServicesTest, SelectionsAndZoomAreRecordedInOrderAndTheViewsFitTheSelection)
{
    CComQIPtr<IVoDocumentServices> services(m_document);
    ASSERT_TRUE(services);
    CComPtr<IVoSelectionServices> selection;
    ASSERT_EQ(services->GetSelectionServices(&selection), S_OK);

    // Nothing selected: nothing to fit to.
    EXPECT_EQ(m_display->ZoomToSelection(), S_FALSE);
    EXPECT_TRUE(m_control->FittedEntities().empty());

    CComQIPtr<IVoSelectionStyle> style(selection);
    ASSERT_TRUE(style);
    // The colour 7 is refused before anything is recorded, so the log holds a single
    // SetSelectionStyle, the valid one below, written as "0 105" for the style and the colour.
    EXPECT_EQ(style->SetSelectionStyle(voSelectionOutlined, 7), E_INVALIDARG);
    ASSERT_EQ(m_display->KeepViewsForSelection(), S_OK);
    ASSERT_EQ(style->SetSelectionStyle(voSelectionOutlined, voSelectionColourAddin), S_OK);
    CComPtr<IVoSelectionData> data;
    ASSERT_EQ(selection->CreateSelectionData(&data), S_OK);
    ASSERT_EQ(data->SetMark(0), S_OK);
    const CComPtr<IFace> top = face(0);
    CComPtr<IEdge> edge;
    ASSERT_EQ(m_body->GetEdge(0, &edge), S_OK);
    LONG edgeId = 0;
    edge->GetId(&edgeId);
    VARIANT_BOOL selected = VARIANT_FALSE;
    // VARIANT_FALSE starts a new selection and VARIANT_TRUE adds to it, logged as append 0 and
    // append 1. The mark set on data shows up in these entries, not in one of its own.
    ASSERT_EQ(CComQIPtr<IEntity>(top)->Select(VARIANT_FALSE, data, &selected), S_OK);
    ASSERT_EQ(CComQIPtr<IEntity>(edge)->Select(VARIANT_TRUE, data, &selected), S_OK);
    ASSERT_EQ(m_document->Redraw(), S_OK);

    // Read after the Redraw above, so that the difference further down is the zoom's own single
    // draw.
    const LONG drawn = m_control->DrawCount();
    ASSERT_EQ(m_display->ZoomToSelection(), S_OK);
    // Order counts in this comparison: the entities come in the order they were selected, the face
    // and then the edge.
    EXPECT_EQ(m_control->FittedEntities(), (std::vector<LONG>{idOf(top), edgeId}));
    EXPECT_EQ(m_control->DrawCount(), drawn + 1);
    ASSERT_EQ(m_document->ClearSelection(), S_OK);

    // The first ZoomToSelection is listed although it had nothing to fit and gave S_FALSE; a call
    // that is refused, like the style with colour 7, is not.
    const std::vector<std::wstring> expected{
        L"ZoomToSelection",
        L"KeepViewsForSelection",
        L"SetSelectionStyle 0 105",
        L"CreateSelectionData",
        L"Select " + faceText(top) + L" append 0 mark 0",
        L"Select edge " + std::to_wstring(edgeId) + L" append 1 mark 0",
        L"Redraw",
        L"ZoomToSelection",
        L"ClearSelection",
    };
    EXPECT_EQ(m_control->CallLog(), expected);
    m_control->ClearCallLog();
    EXPECT_TRUE(m_control->CallLog().empty());

    // A log turned off forgets what it held and takes nothing until it is turned on again;
    // the calls themselves still act.
    ASSERT_EQ(m_document->Redraw(), S_OK);
    // The Redraw just made is in the log at this point, so the empty log below shows that turning
    // it off drops old entries as well as new ones.
    m_control->KeepCallLog(false);
    EXPECT_TRUE(m_control->CallLog().empty());
    ASSERT_EQ(CComQIPtr<IEntity>(top)->Select(VARIANT_FALSE, data, &selected), S_OK);
    EXPECT_EQ(selected, VARIANT_TRUE);
    EXPECT_EQ(m_display->ZoomToSelection(), S_OK);
    // The selection was cleared and then made anew without appending, so the edge fitted earlier
    // is gone from the list.
    EXPECT_EQ(m_control->FittedEntities(), (std::vector<LONG>{idOf(top)}));
    EXPECT_TRUE(m_control->CallLog().empty());
    m_control->KeepCallLog(true);
    ASSERT_EQ(m_document->ClearSelection(), S_OK);
    EXPECT_EQ(m_control->CallLog(), (std::vector<std::wstring>{L"ClearSelection"}));
}

TEST_F(DisplayServicesTest, DisplaySettingsAndModelStatesAnswerThroughTheirOwnObjects)
{
    CComPtr<IVoDisplaySettings> settings;
    ASSERT_EQ(m_display->GetDisplaySettings(&settings), S_OK);
    VARIANT_BOOL cull = VARIANT_FALSE;
    // Here and in the later read, cull holds the opposite of the expected value beforehand, so a
    // call that wrote nothing would fail the comparison.
    ASSERT_EQ(settings->GetCullBehindTransparent(&cull), S_OK);
    EXPECT_EQ(cull, VARIANT_TRUE);
    ASSERT_EQ(settings->SetCullBehindTransparent(VARIANT_FALSE), S_OK);
    // A settings object asked for later sees the change.
    CComPtr<IVoDisplaySettings> later;
    ASSERT_EQ(m_display->GetDisplaySettings(&later), S_OK);
    ASSERT_EQ(later->GetCullBehindTransparent(&cull), S_OK);
    EXPECT_EQ(cull, VARIANT_FALSE);

    CComPtr<IVoModelStates> states;
    ASSERT_EQ(m_display->GetModelStates(&states), S_OK);
    CComPtr<IVoModelState> first;
    ASSERT_EQ(states->GetActiveState(&first), S_OK);
    EXPECT_EQ(NameOf(first), L"Default");

    m_control->ActivateModelState(L"Flattened");
    CComPtr<IVoModelState> second;
    ASSERT_EQ(states->GetActiveState(&second), S_OK);
    EXPECT_EQ(NameOf(second), L"Flattened");
    // A state object keeps the name of the state it was handed out for. Code that wants the active
    // state after a change has to ask for it again.
    EXPECT_EQ(NameOf(first), L"Default");

    // The three GetModelStateName entries are the three NameOf calls so far. Fetching the
    // settings, the states or the active state leaves no entry, nor does ActivateModelState.
    EXPECT_EQ(m_control->CallLog(),
              (std::vector<std::wstring>{L"GetCullBehindTransparent", L"SetCullBehindTransparent 0",
                                         L"GetCullBehindTransparent", L"GetModelStateName",
                                         L"GetModelStateName", L"GetModelStateName"}));

    // Back to the first state: asked anew it has that name, and the one handed out meanwhile
    // keeps its own.
    m_control->ActivateModelState(L"Default");
    CComPtr<IVoModelState> third;
    ASSERT_EQ(states->GetActiveState(&third), S_OK);
    EXPECT_EQ(NameOf(third), L"Default");
    EXPECT_EQ(NameOf(second), L"Flattened");
}

using FaceAppearanceTest = HostTest;

TEST_F(FaceAppearanceTest, AFacesOwnAppearanceBelongsToItsBodyAndIndexAlone)
{
    CComPtr<IModelDoc2> document = Open(FixturePath("ray-targets.json"));
    ASSERT_TRUE(document);
    CComQIPtr<IVoPartDoc> part(document);
    LONG bodies = 0;
    ASSERT_EQ(part->GetBodyCount(&bodies), S_OK);
    // The body indices below run up to 5, so a fixture with fewer bodies must stop the test here.
    ASSERT_EQ(bodies, 6);
    // Body and face are fetched anew on each call, so an appearance is looked up by its two
    // indices and not through a pointer kept from when it was set.
    const auto faceOf = [&part](LONG body, LONG index)
    {
        CComPtr<IBody> found;
        EXPECT_EQ(part->GetBody(body, &found), S_OK);
        CComPtr<IFace> face;
        EXPECT_EQ(found->GetFace(index, &face), S_OK);
        return CComQIPtr<IVoFaceAppearance>(face);
    };
    Appearance partValues{};
    ASSERT_EQ(CComQIPtr<IVoDocumentDisplay>(document)->GetAppearance(partValues.data()), S_OK);
    // True for S_OK alone; the part's values, given with S_FALSE, count as not owned.
    const auto owns = [&faceOf](LONG body, LONG index)
    {
        Appearance shown{};
        return faceOf(body, index)->GetAppearance(shown.data()) == S_OK;
    };

    Appearance own = partValues;
    own[voAppearanceTransparency] = 0.25;
    // With (5, 1) and (2, 0) set, the loop below finds an own appearance at index 0 of body 2 and
    // nowhere else: body 5 has one too, but at index 1.
    ASSERT_EQ(faceOf(5, 1)->SetAppearance(own.data()), S_OK);
    ASSERT_EQ(faceOf(2, 0)->SetAppearance(own.data()), S_OK);
    // The same index in another body, and a lower index in the same body, show the part's.
    for (LONG body = 0; body < bodies; ++body)
        EXPECT_EQ(owns(body, 0), body == 2) << "body " << body;

    // Nothing to remove at index 0, and the S_OK on the next line shows that index 1 did not lose
    // its appearance to this call.
    EXPECT_EQ(faceOf(5, 0)->RemoveAppearance(), S_FALSE);
    EXPECT_EQ(faceOf(5, 1)->RemoveAppearance(), S_OK);
    EXPECT_FALSE(owns(5, 1));
    EXPECT_TRUE(owns(2, 0));
    EXPECT_EQ(faceOf(5, 1)->RemoveAppearance(), S_FALSE);
}

using SurfaceFinishTest = HostTest;

TEST_F(SurfaceFinishTest, AFinishsLeaderIsEmphasisedThroughItsSymbol)
{
    // One flat disc is body enough to open the part; its area is pi times 0.01 squared,
    // 0.000314159. The two annotations are what the test is about.
    const auto part = nlohmann::json::parse(R"({
      "units": {"length": "mm", "angle": "degrees"},
      "bodies": [{
        "edges": [{"id": "c", "curve": {"kind": "circle", "centre": [0, 0, 0],
                                        "normal": [0, 0, 1], "radius": 0.01}}],
        "faces": [{"id": "disc", "area": 0.000314159,
                   "surface": {"kind": "plane", "point": [0, 0, 0], "normal": [0, 0, 1]},
                   "loops": [{"kind": "outer", "coedges": ["c"]}]}]
      }],
      "annotations": [{"id": 9, "kind": "surfaceFinish"}, {"id": 10, "kind": "note"}]
    })");
    CComPtr<IModelDoc2> document = Open(m_folder.write("finish.json", part.dump()));
    ASSERT_TRUE(document);
    CComPtr<IVoMarkup> markup;
    ASSERT_EQ(document->GetMarkup(&markup), S_OK);
    IAnnotation* annotations[2] = {};
    ASSERT_EQ(markup->GetAnnotations(2, annotations), S_OK);
    CComPtr<IAnnotation> finish, note;
    // The array holds references the test must release. Attach takes them over without adding
    // another; a plain assignment would add one and leak the first.
    finish.Attach(annotations[0]);
    note.Attach(annotations[1]);

    CComPtr<IUnknown> detail;
    ASSERT_EQ(finish->GetDetail(&detail), S_OK);
    CComQIPtr<IVoSurfaceFinish> surfaceFinish(detail);
    ASSERT_TRUE(surfaceFinish);
    CComPtr<IVoFinishSymbol> symbol;
    ASSERT_EQ(surfaceFinish->GetSymbol(&symbol), S_OK);
    CComPtr<IVoFinishLeader> leader;
    ASSERT_EQ(symbol->GetLeader(&leader), S_OK);
    // The colour 3 is refused and leaves no entry, so the log at the end starts with the valid
    // call that follows.
    EXPECT_EQ(leader->SetEmphasis(1, 3), E_INVALIDARG);
    ASSERT_EQ(leader->SetEmphasis(1, voSelectionColourStandard), S_OK);
    ASSERT_EQ(CComQIPtr<IVoDocumentDisplay>(document)->UpdateGraphics(), S_OK);

    // A note has no particulars.
    CComPtr<IUnknown> none;
    EXPECT_EQ(note->GetDetail(&none), S_FALSE);

    // The log names the annotation by the id its entity reports, so that is asked for here instead
    // of repeating the 9 from the file.
    LONG id = 0;
    CComQIPtr<IEntity>(finish)->GetId(&id);
    EXPECT_EQ(GetDocumentControl(document)->CallLog(),
              (std::vector<std::wstring>{L"SetEmphasis annotation " + std::to_wstring(id) + L" 1 0",
                                         L"UpdateGraphics"}));
}
} // namespace
} // namespace vortell::test
