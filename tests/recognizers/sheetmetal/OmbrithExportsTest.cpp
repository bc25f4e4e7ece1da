/*
 * Takes the ombrith exports through sessions of initialize, one process call per body, and
 * Terminate, and puts the validity check to parts outside such a session. Bodies processed in one
 * session add to a single document, each through its own recognizer, and Terminate must remove
 * them all. The document pointer is null until a process call with a host and an active document
 * succeeds. The validity tests compare the part before and after, since the check may try a
 * conversion on the live part.
 */
#include <FRInitialize.h>
#include <HostPart.h>
#include <OmbrithExports.h>
#include <RecognizerExportsTest.h>
#include <vortell/HostDiagnostics.h>
#include <vortell/HostStart.h>

#include "SheetMetalTestSupport.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace
{
using namespace sheetmetal_test;
using nlohmann::json;

class OmbrithExportsTest : public RecognizerExportsTest<QELSMDocument>
{
protected:
    OmbrithExportsTest() : RecognizerExportsTest(L"ombrith") {}

    void SetUp() override
    {
        RecognizerExportsTest::SetUp();
        // Stops here if the export was not found; the test body is then skipped.
        ASSERT_NE(m_isValid, nullptr);
    }

    void Process(CComPtr<IVortell> host, CComPtr<IBody> body,
                 IFeatureRecognizerCallback* callback = nullptr)
    {
        // Takes the place of a missing callback. It dies when this method returns, so nothing may
        // hold on to the pointer after the run.
        RecordingCallback quiet;
        RunProcess(host, body, 0, callback ? callback : &quiet);
    }

    // Needs a document, so it may be called only after a successful Process and before Terminate.
    // The count covers the whole document, not one body.
    int Count(SMFRFeatureType type) const
    {
        std::vector<const SMFRFeature*> features;
        return m_document->GetFeatures(type, features);
    }
};

TEST_F(OmbrithExportsTest, TwoBodiesFillOneDocumentThroughTwoRecognizers)
{
    const HostPart part(WithSecondBody(BentBracket()));
    m_initialize();
    RecordingCallback callback;
    Process(part.application(), part.body(0), &callback);
    ASSERT_NE(m_document, nullptr);
    // Kept to show that the second body joins this document instead of replacing it.
    QELSMDocument* const first = m_document;
    // IsEqualObject compares COM identity, because two interface pointers to one object may differ
    // in value.
    EXPECT_TRUE(m_document->getVODoc().IsEqualObject(part.document()));
    Process(part.application(), part.body(1));

    EXPECT_EQ(m_document, first);
    EXPECT_EQ(LiveRecognizers(), 2);
    // The sum over both bodies.
    EXPECT_EQ(Count(SMFR_HOLE), 6);
    // The wrapper is made anew here, so the thickness has to be found by the host body behind it
    // and not by the wrapper object.
    EXPECT_NEAR(m_document->GetSheetMetalThickness(MOD_BODY(part.body(1))), 0.002, 1e-12);
    // Only the first body's run reports to this callback.
    EXPECT_EQ(callback.reports.back(), 100);

    Terminate();
    EXPECT_EQ(m_document, nullptr);
    EXPECT_EQ(LiveRecognizers(), 0);
}

TEST_F(OmbrithExportsTest, TheSampleBracketIsASheetMetalBodyAndIsRecognised)
{
    CComPtr<IVortell> host;
    ASSERT_EQ(CreateVortellApplication(&host), S_OK);
    CComPtr<IModelDoc2> part;
    const std::filesystem::path file =
        std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" / "sheet-metal-bracket.json";
    ASSERT_EQ(host->OpenPart(file.wstring().c_str(), &part), S_OK);
    CComPtr<IBody> body;
    CComQIPtr<IVoPartDoc>(part)->GetBody(0, &body);
    EXPECT_EQ(m_isValid(std::addressof(part), std::addressof(body)), 1);

    m_initialize();
    Process(host, body);
    ASSERT_NE(m_document, nullptr);
    EXPECT_EQ(Count(SMFR_HOLE), 3);
    EXPECT_EQ(Count(SMFR_COUNTERSUNK_HOLE), 1);
    EXPECT_EQ(Count(SMFR_COUNTERBORE_HOLE), 1);
    EXPECT_EQ(Count(SMFR_EDGE_FLANGE), 1);
    EXPECT_EQ(Count(SMFR_OPEN_HEM), 1);
    EXPECT_EQ(Count(SMFR_CYLINDRICAL_BEND), 1);
    EXPECT_NEAR(m_document->GetSheetMetalThickness(MOD_BODY(body)), 0.002, 1e-12);
    Terminate();
}

TEST_F(OmbrithExportsTest, TerminateWithoutADocumentStillDeletesTheRecognizers)
{
    const HostPart part(BentBracket());
    m_initialize();
    Process(part.application(), part.body(0));
    // The exchange leaves m_document null, so Terminate finds no document there and must get to
    // the recognizers another way. The document is freed by kept, which is declared after part and
    // therefore goes before it.
    std::unique_ptr<QELSMDocument> kept(std::exchange(m_document, nullptr));
    Terminate();
    EXPECT_EQ(LiveRecognizers(), 0);
}

TEST_F(OmbrithExportsTest, WithoutAHostOrActiveDocumentNothingIsMade)
{
    const HostPart part(BentBracket());
    CComPtr<IVortell> emptyHost;
    // This host runs but has no part open; the body offered to it belongs to the other host.
    ASSERT_EQ(CreateVortellApplication(&emptyHost), S_OK);
    m_initialize();
    Process(emptyHost, part.body(0));
    Process(nullptr, part.body(0));
    EXPECT_EQ(m_document, nullptr);
    EXPECT_EQ(LiveRecognizers(), 0);
    // Terminate has to cope with a session that made neither document nor recognizer.
    Terminate();
}

TEST_F(OmbrithExportsTest, ARunLeavesNothingBehindAfterTerminateCancelledOrNot)
{
    // Taken before the part exists; the part is made inside the block so that its host objects are
    // gone when the counts are compared.
    const LONG hostObjects = VortellLiveObjectCount();
    {
        const HostPart part(WithSecondBody(BentBracket()));
        m_initialize();
        RecordingCallback cancelling(2);
        Process(part.application(), part.body(0), &cancelling);
        // The cancelled run must not spoil the session: the second body is processed without
        // another initialize.
        Process(part.application(), part.body(1));
        ASSERT_NE(m_document, nullptr);
        EXPECT_EQ(Count(SMFR_WALL), 2) << "only the second body's";
        Terminate();
        EXPECT_EQ(LiveRecognizers(), 0);
    }
    EXPECT_EQ(VortellLiveObjectCount(), hostObjects);
}

// The part's feature tree as text, sub-features in brackets.
std::wstring Tree(IModelDoc2* document)
{
    const auto name = [](IVoFeature* feature)
    {
        BSTR text = nullptr;
        feature->GetTypeName(&text);
        // The length comes from the BSTR itself, and SysStringLen gives 0 for null, so a feature
        // without a name yields an empty string. The caller owns the BSTR and frees it once
        // copied.
        std::wstring copy(text, SysStringLen(text));
        SysFreeString(text);
        return copy;
    };
    LONG count = 0;
    document->GetFeatureCount(&count);
    std::wstring tree;
    // Positions count from 1, so the last one equals count.
    for (LONG position = 1; position <= count; ++position)
    {
        CComPtr<IVoFeature> feature;
        document->GetFeatureAt(position, &feature);
        // A feature A with sub-features B and C, followed by D, reads "A[B][C] D". Only one level
        // of sub-features is walked.
        tree += (position > 1 ? L" " : L"") + name(feature);
        CComPtr<IVoFeature> sub;
        for (feature->GetFirstSubFeature(&sub); sub;)
        {
            tree += L"[" + name(sub) + L"]";
            // A fresh pointer takes the result because sub still holds a reference, which writing
            // through its & would lose. The assignment then releases the old feature and moves on.
            CComPtr<IVoFeature> next;
            sub->GetNextSubFeature(&next);
            sub = next;
        }
    }
    return tree;
}

LONG SelectionCount(IModelDoc2* document)
{
    CComQIPtr<IVoDocumentServices> services(document);
    CComPtr<IVoSelectionServices> selection;
    services->GetSelectionServices(&selection);
    // If the call fails and leaves count alone, -1 cannot be mistaken for an empty selection.
    LONG count = -1;
    selection->GetSelectionCount(&count);
    return count;
}

struct BodyCase
{
    // Used as the test's name, so letters, digits and underscores only, and no duplicates.
    const char* name;
    json features;   // the part's feature tree
    json conversion; // the body's sheet-metal conversion; null for none
    int valid;
};

void PrintTo(const BodyCase& bodyCase, std::ostream* out)
{
    *out << bodyCase.name;
}

// The first two cases have no conversion, so their 1 can come only from the type names in the
// tree. With nothing but Extrude in the tree the trial decides: one OneBend in any case accepts,
// SketchBends alone refuse, and a body that does not flatten is refused even though it lists a
// OneBend.
const BodyCase kBodyCases[] = {
    {"APartWithAFlatPatternAcceptsWithoutATrial", json::parse(R"([{"type": "FlatPattern"}])"),
     nullptr, 1},
    {"TypeNamesAreComparedWithoutCase",
     json::parse(R"([{"type": "Extrude"}, {"type": "flattenbends"}])"), nullptr, 1},
    {"ATrialWithOneBendAccepts", json::parse(R"([{"type": "Extrude"}])"),
     json::parse(R"({"bends": ["OneBend", "OneBend"]})"), 1},
    {"ATrialBendInAnyCaseCounts", json::parse(R"([{"type": "Extrude"}])"),
     json::parse(R"({"bends": ["onebend"]})"), 1},
    {"ATrialWithoutAOneBendRefuses", json::parse(R"([{"type": "Extrude"}])"),
     json::parse(R"({"bends": ["SketchBend", "SketchBend"]})"), 0},
    {"ATrialThatCannotFlattenRefusesAndLeavesNoFeature", json::parse(R"([{"type": "Extrude"}])"),
     json::parse(R"({"flattens": false, "bends": ["OneBend"]})"), 0},
    {"ABodyThatCannotBeConvertedIsRefused", json::parse(R"([{"type": "Extrude"}])"), nullptr, 0},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// besides the one the fixture already has.
class SheetMetalBodyCheck : public OmbrithExportsTest, public testing::WithParamInterface<BodyCase>
{
};

TEST_P(SheetMetalBodyCheck, TellsSheetMetalBodiesAndLeavesThePartAsItWas)
{
    json plate = PlateWithHole();
    plate["features"] = GetParam().features;
    // For a null conversion the key is left out altogether, not written as null.
    if (!GetParam().conversion.is_null())
        plate["bodies"][0]["sheetMetalConversion"] = GetParam().conversion;
    const HostPart part(plate);
    CComPtr<IModelDoc2> document = part.document();
    CComPtr<IBody> body = part.body(0);
    // Taken before the check, because a trial conversion can add features that must be gone again
    // afterwards, whether it succeeded or not.
    const std::wstring before = Tree(document);

    EXPECT_EQ(m_isValid(std::addressof(document), std::addressof(body)), GetParam().valid);
    EXPECT_EQ(Tree(document), before);
    EXPECT_EQ(SelectionCount(document), 0);
    EXPECT_EQ(LiveRecognizers(), 0) << "the kernel is released";
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetMetalBodyCheck, testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OmbrithExportsTest, MissingPartsOfTheCallRefuseTheBody)
{
    json plate = PlateWithHole();
    // With this feature the tree alone is enough to accept the plate, so each refusal below comes
    // from the missing argument.
    plate["features"] = json::parse(R"([{"type": "FlatPattern"}])");
    const HostPart part(plate);
    CComPtr<IModelDoc2> document = part.document();
    CComPtr<IBody> body = part.body(0);
    CComPtr<IModelDoc2> noDocument;
    CComPtr<IBody> noBody;
    // An argument can be missing in two ways: a null address, or the address of an empty smart
    // pointer. Both are refused, and the last call, with nothing missing, gives 1 as the
    // counter-check.
    EXPECT_EQ(m_isValid(nullptr, std::addressof(body)), 0);
    EXPECT_EQ(m_isValid(std::addressof(document), nullptr), 0);
    EXPECT_EQ(m_isValid(std::addressof(noDocument), std::addressof(body)), 0);
    EXPECT_EQ(m_isValid(std::addressof(document), std::addressof(noBody)), 0);
    EXPECT_EQ(m_isValid(std::addressof(document), std::addressof(body)), 1);

    // Even with sheet-metal features in the part, a body without a planar face is none.
    json ball = plate;
    ball["bodies"][0] = {
        {"edges", json::array()},
        {"faces",
         {{{"id", "s"},
           {"area", 1},
           {"surface", {{"kind", "sphere"}, {"centre", {0, 0, 0}}, {"radius", 1}}}}}}};
    const HostPart round(ball);
    CComPtr<IModelDoc2> roundDocument = round.document();
    CComPtr<IBody> roundBody = round.body(0);
    EXPECT_EQ(m_isValid(std::addressof(roundDocument), std::addressof(roundBody)), 0);
    EXPECT_EQ(LiveRecognizers(), 0);
}
} // namespace
