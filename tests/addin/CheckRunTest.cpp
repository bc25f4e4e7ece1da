// The check run of the add-in's engine over parts opened in the stand-in host: every way the
// run ends closes its progress dialog and releases the part's bodies, and a cancel at any
// question shows nothing and leaves nothing alive.
#include <QELEngine.h>

#include <HostPart.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>
#include <vortell/HostControl.h>
#include <vortell/HostDiagnostics.h>
#include <win32/observe.h>

#include <QELResult.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
using win32::observe::MessageBoxRecord;

// Runs the engine's checks on parts opened from JSON and looks at what each run leaves behind.
// TestEngine counts the cancel questions and can press cancel at a chosen one; ScriptedPart wraps
// a real document and changes only how its bodies are handed out. The fixture connects the engine
// to a host and notes the open windows. The tests then compare windows, body references and live
// objects from before and after a run, so that a leak on any tested way out is seen.
std::filesystem::path SourceFile(const std::string& relative)
{
    return std::filesystem::path(QELVANE_SOURCE_DIR) / relative;
}

// A file that is missing or is not valid JSON makes the parser throw, which fails the test.
nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The engine the host connects, with a cancel pressed on the progress dialog when the run
// asks its question number cancelAt.
class TestEngine : public QELEngine
{
public:
    bool IsCheckCancelled() override
    {
        // Counted before the comparison, so the first question is number 1 and a cancelAt of 0
        // never matches.
        ++m_questions;
        if (m_questions == m_cancelAt)
            if (QELRunProgress* progress = CheckValidator()->Progress();
                progress != nullptr && progress->Dialog() != nullptr)
                PostMessageW(progress->Dialog()->GetSafeHwnd(), WM_CLOSE, 0, 0);
        // The close message is posted before the real question is asked, so this same question can
        // already see the cancel.
        return QELEngine::IsCheckCancelled();
    }

    // Both are set by the tests: the count is put back to 0 before a run, and cancelAt stays in
    // force until it is changed.
    int m_questions = 0;
    int m_cancelAt = 0;
};

// A part document whose part side answers as a test wants; the rest is the real document's.
class ScriptedPart : public IModelDoc2, public IVoPartDoc
{
public:
    // How the part side answers: as the real document does, or failing at one of the steps between
    // asking for the interface and reading the body array.
    enum class Bodies
    {
        Real,
        NoPartInterface,
        CallFails,
        EmptyVariant,
        EmptyArray,
    };

    ScriptedPart(IModelDoc2* real, Bodies bodies) : m_real(real), m_bodies(bodies) {}
    virtual ~ScriptedPart() = default;

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        // Both bases derive from IUnknown, so a plain cast would be ambiguous. IUnknown is given
        // through IModelDoc2 each time, which keeps the object's identity the same for every
        // caller.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IModelDoc) ||
            riid == __uuidof(IModelDoc2))
            *object = static_cast<IModelDoc2*>(this);
        else if (riid == __uuidof(IVoPartDoc) && m_bodies != Bodies::NoPartInterface)
            *object = static_cast<IVoPartDoc*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    // Does not delete at zero, because the object lives on the test's stack; the count is there
    // only to be compared after the run.
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; }

    STDMETHODIMP GetDocumentType(LONG* type) override { return m_real->GetDocumentType(type); }
    STDMETHODIMP GetFileName(BSTR* name) override { return m_real->GetFileName(name); }
    STDMETHODIMP GetFilePath(BSTR* path) override { return m_real->GetFilePath(path); }
    STDMETHODIMP CastRays(IBody* const* bodies, LONG bodyCount, const double* basePoints,
                          const double* directions, LONG rayCount, LONG hitMode, double hitRadius,
                          double minDistance, LONG* hitCount) override
    {
        return m_real->CastRays(bodies, bodyCount, basePoints, directions, rayCount, hitMode,
                                hitRadius, minDistance, hitCount);
    }
    STDMETHODIMP GetRayHits(LONG valueCount, double* values) override
    {
        return m_real->GetRayHits(valueCount, values);
    }
    STDMETHODIMP GetLengthDisplay(LONG* unit, LONG* decimals) override
    {
        return m_real->GetLengthDisplay(unit, decimals);
    }
    STDMETHODIMP GetAngleDisplay(LONG* unit, LONG* decimals) override
    {
        return m_real->GetAngleDisplay(unit, decimals);
    }
    STDMETHODIMP GetFeatureCount(LONG* count) override { return m_real->GetFeatureCount(count); }
    STDMETHODIMP GetFeatureAt(LONG position, IVoFeature** feature) override
    {
        return m_real->GetFeatureAt(position, feature);
    }
    STDMETHODIMP ClearSelection() override { return m_real->ClearSelection(); }
    STDMETHODIMP Regenerate(LONG everything) override { return m_real->Regenerate(everything); }
    STDMETHODIMP GetMarkup(IVoMarkup** markup) override { return m_real->GetMarkup(markup); }
    STDMETHODIMP GetUnsavedChanges(VARIANT_BOOL* unsaved) override
    {
        return m_real->GetUnsavedChanges(unsaved);
    }
    STDMETHODIMP GetBusyState(LONG* busy) override { return m_real->GetBusyState(busy); }
    STDMETHODIMP EnterGuardedState(VARIANT_BOOL holdRebuild) override
    {
        return m_real->EnterGuardedState(holdRebuild);
    }
    STDMETHODIMP LeaveGuardedState() override { return m_real->LeaveGuardedState(); }
    STDMETHODIMP Redraw() override { return m_real->Redraw(); }
    STDMETHODIMP GetFirstModelView(IVoModelView** view) override
    {
        return m_real->GetFirstModelView(view);
    }
    STDMETHODIMP GetNextModelView(IVoModelView* after, IVoModelView** next) override
    {
        return m_real->GetNextModelView(after, next);
    }

    STDMETHODIMP GetBodyCount(LONG* count) override { return RealPart()->GetBodyCount(count); }
    STDMETHODIMP GetBody(LONG index, IBody** body) override
    {
        return RealPart()->GetBody(index, body);
    }
    STDMETHODIMP GetBodies(LONG kind, VARIANT_BOOL visibleOnly, VARIANT* bodies) override
    {
        switch (m_bodies)
        {
        case Bodies::CallFails:
            // The variant is left untouched, so the caller must go by the result and not by the
            // content.
            return E_FAIL;
        case Bodies::EmptyVariant:
            VariantInit(bodies);
            return S_OK;
        case Bodies::EmptyArray:
            VariantInit(bodies);
            // A proper array with no elements, unlike the empty variant above: the caller gets a
            // valid type and must find the count to be zero. The array passes to the caller with
            // the variant.
            bodies->vt = VT_ARRAY | VT_UNKNOWN;
            bodies->parray = SafeArrayCreateVector(VT_UNKNOWN, 0, 0);
            return S_OK;
        default:
            // Real ends here. NoPartInterface would as well, but QueryInterface has already
            // refused the interface for it.
            return RealPart()->GetBodies(kind, visibleOnly, bodies);
        }
    }
    STDMETHODIMP ConvertToSheetMetal(double thickness, IUnknown* ripEdges, double kFactor,
                                     double bendRadius, SHORT keepBody, double reliefRatio,
                                     SHORT flatPattern, SHORT* converted) override
    {
        return RealPart()->ConvertToSheetMetal(thickness, ripEdges, kFactor, bendRadius, keepBody,
                                               reliefRatio, flatPattern, converted);
    }

    // Starts at 1 for the test that owns the object, so a run that gives back what it took ends at
    // 1 again.
    ULONG m_refs = 1;

private:
    // The temporary pointer lives until the end of the calling expression, so the interface is
    // held during the forwarded call and released right after it.
    CComQIPtr<IVoPartDoc> RealPart() const { return CComQIPtr<IVoPartDoc>(m_real); }

    CComPtr<IModelDoc2> m_real;
    Bodies m_bodies;
};

ULONG ReferencesOf(IUnknown* object)
{
    // COM gives no direct way to read a count, so one reference is added and Release returns what
    // remains, which is the count before the call.
    object->AddRef();
    return object->Release();
}

// The top-level windows of the thread: the progress dialog is one while it is open.
int TopLevelWindows()
{
    int count = 0;
    // Follows the chain of sibling windows from the topmost one. Only the difference between two
    // counts matters, as other windows may be open too.
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT))
        ++count;
    return count;
}

class CheckRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto tables = SourceFile("examples/tables");
        // The size tables must be in the data folder before the engine connects and runs its
        // checks.
        for (const char* table : {"Metric.txt", "Inch.txt"})
            std::filesystem::copy_file(tables / table, m_root.dataFolder() / table);
        ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &m_host), S_OK);
        ASSERT_EQ(CComObject<TestEngine>::CreateInstance(&m_engine), S_OK);
        // CreateInstance returns an object with a count of zero; this reference keeps it alive
        // until TearDown releases it.
        m_engine->AddRef();
        VARIANT_BOOL connected = VARIANT_FALSE;
        ASSERT_EQ(m_engine->ConnectToHost(m_host, 1, &connected), S_OK);
        ASSERT_EQ(connected, VARIANT_TRUE);
        ASSERT_NE(m_engine->LanguageModule(), nullptr) << "the staged English module";
        win32::observe::clearMessageBoxes();
        // Counted after connecting, so that any window the connection itself opens is not taken
        // for a progress dialog.
        m_windowsBefore = TopLevelWindows();
    }

    void TearDown() override
    {
        VARIANT_BOOL disconnected = VARIANT_FALSE;
        // The engine is disconnected and released while the host is still there; the host goes
        // last.
        m_engine->DisconnectFromHost(&disconnected);
        m_engine->Release();
        m_host.Release();
        win32::observe::clearMessageBoxes();
    }

    CComPtr<IModelDoc2> Open(const nlohmann::json& part)
    {
        // The running number gives each part its own file, part1.json and then part2.json, so a
        // later part does not overwrite an earlier one.
        const auto path = m_parts.write("part" + std::to_string(++m_opened) + ".json", part.dump());
        CComPtr<IModelDoc2> document;
        EXPECT_EQ(m_host->OpenPart(path.wstring().c_str(), &document), S_OK);
        return document;
    }

    // The references on each body of the document, to see that a run gives back its own.
    static std::vector<ULONG> BodyReferences(IModelDoc2* document)
    {
        std::vector<ULONG> references;
        CComQIPtr<IVoPartDoc> part(document);
        LONG count = 0;
        part->GetBodyCount(&count);
        for (LONG i = 0; i < count; ++i)
        {
            CComPtr<IBody> body;
            part->GetBody(i, &body);
            // The local pointer holds one reference itself, which is taken off. A body held once
            // elsewhere reads 2 here and is stored as 1.
            references.push_back(ReferencesOf(body) - 1);
        }
        return references;
    }

    qelvane::test::TempPlatformRoot m_root;
    qelvane::test::TempFolder m_parts;
    CComPtr<IVortell> m_host;
    CComObject<TestEngine>* m_engine = nullptr;
    int m_opened = 0;
    int m_windowsBefore = 0;
};

nlohmann::json Block()
{
    return ReadJson(SourceFile("examples/machined-block.json"));
}

// The part with its one body repeated; ids are the body's own, so the copies keep them.
nlohmann::json Repeated(nlohmann::json part, int copies)
{
    // Copied before the array is replaced, since the next line discards the original.
    const nlohmann::json body = part["bodies"][0];
    part["bodies"] = nlohmann::json::array();
    for (int i = 0; i < copies; ++i)
        part["bodies"].push_back(body);
    return part;
}

// The sheet-metal bracket and a ball beside it: a body without a planar face is no
// sheet-metal body.
nlohmann::json BracketBesideBall()
{
    nlohmann::json part = ReadJson(SourceFile("examples/sheet-metal-bracket.json"));
    // A sphere has no planar face and no edges. It is placed 0.2 away from the origin with a
    // radius of 0.01, and its area follows as 4 times pi times 0.0001, about 0.00126.
    part["bodies"].push_back(nlohmann::json::parse(R"({"edges": [], "faces": [{"id": "s",
        "area": 0.00126, "surface": {"kind": "sphere", "centre": [0.2, 0, 0],
        "radius": 0.01}}]})"));
    return part;
}

TEST_F(CheckRunTest, EveryWayOutClosesTheProgressAndReleasesTheBodies)
{
    using Bodies = ScriptedPart::Bodies;
    // Each row is one way for a run to end. The two flags choose the process, and the last columns
    // say what the run reports: the noBodies flag, a message, results, or, for the partly
    // sheet-metal part, a message and results together.
    const struct
    {
        const char* row;
        std::function<nlohmann::json()> part;
        Bodies bodies;
        bool sheetMetal;
        bool moulded;
        bool noBodies;
        const wchar_t* message; // the start of the message shown, null for none
        bool results;
    } rows[] = {
        {"no part interface", Block, Bodies::NoPartInterface, false, false, false, nullptr, false},
        {"body call fails", Block, Bodies::CallFails, false, false, true, nullptr, false},
        {"no bodies", Block, Bodies::EmptyVariant, false, false, true, nullptr, false},
        {"empty body array", Block, Bodies::EmptyArray, false, false, true, nullptr, false},
        {"no sheet-metal body", Block, Bodies::Real, true, false, false, L"No body", false},
        {"moulded with two bodies", [] { return Repeated(Block(), 2); }, Bodies::Real, false, true,
         false, L"A moulded part", false},
        {"some bodies not sheet metal", BracketBesideBall, Bodies::Real, true, false, false,
         L"Some bodies", true},
        {"results", Block, Bodies::Real, false, false, false, nullptr, true},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        CComPtr<IModelDoc2> real = Open(r.part());
        ASSERT_TRUE(real);
        // Read before the run and before the wrapper is made, so any reference the run keeps on a
        // body makes the later lists differ.
        const std::vector<ULONG> before = BodyReferences(real);
        ScriptedPart document(real, r.bodies);
        // Set anew for each row, because the engine is shared by all rows and would otherwise keep
        // the process of the row before.
        m_engine->Params().SetProcessFlags(0, r.sheetMetal ? 1 : 0, r.moulded ? 1 : 0);
        bool noRules = false;
        bool noBodies = false;
        const auto validator = m_engine->CheckValidator();
        QELResultSetList results = validator->RunChecks(&document, nullptr, noRules, noBodies);

        EXPECT_FALSE(validator->IsRunning());
        EXPECT_EQ(TopLevelWindows(), m_windowsBefore) << "the progress dialog is closed";
        EXPECT_EQ(BodyReferences(real), before) << "every body reference is given back";
        EXPECT_EQ(document.m_refs, 1u);
        EXPECT_FALSE(noRules);
        // A document without the part interface does not count as one without bodies: the flag
        // stays false there and is set when the body call fails or gives nothing.
        EXPECT_EQ(noBodies, r.noBodies);
        EXPECT_EQ(!results.empty(), r.results);
        // Taking the boxes empties the record, so each row sees only its own messages.
        const std::vector<MessageBoxRecord> boxes = win32::observe::takeMessageBoxes();
        if (r.message == nullptr)
        {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        // Searching backwards from position 0 can only match at the start, which makes this a test
        // for a prefix. The rest of the message is left open.
        EXPECT_EQ(boxes[0].text.rfind(r.message, 0), 0u)
            << std::string(boxes[0].text.begin(), boxes[0].text.end());
    }
}

// Three bodies, so that a cancel may come while the first, the second or the third is
// recognised, or while any rule runs.
TEST_F(CheckRunTest, ACancelAtAnyQuestionShowsNothingAndLeavesNothingAlive)
{
    CComPtr<IModelDoc2> document = Open(Repeated(Block(), 3));
    ASSERT_TRUE(document);
    const auto validator = m_engine->CheckValidator();
    bool noRules = false;
    bool noBodies = false;
    // The first run goes through without a cancel, as cancelAt is still 0. It shows that the part
    // gives results, and it counts how many questions a full run asks.
    ASSERT_FALSE(validator->RunChecks(document, nullptr, noRules, noBodies).empty());
    const int questions = m_engine->m_questions;
    // With no more than three questions the loop below could miss either the recognition of the
    // bodies or the rules.
    ASSERT_GT(questions, 3) << "the recognizer and the engine ask";
    // Taken after a complete run, so anything the engine keeps from its first run belongs to the
    // baseline and only growth from cancelled runs shows.
    const LONG live = VortellLiveObjectCount();
    const std::vector<ULONG> bodies = BodyReferences(document);

    // Covers every point at which a run can be stopped: if a full run asks 10 questions, there are
    // 10 runs, cancelled at the first, the second and so on to the tenth.
    for (int at = 1; at <= questions; ++at)
    {
        SCOPED_TRACE("cancelled at question " + std::to_string(at));
        // The count must restart for each run; otherwise it would already be past the chosen
        // question and the cancel would never come.
        m_engine->m_questions = 0;
        m_engine->m_cancelAt = at;
        EXPECT_TRUE(validator->RunChecks(document, nullptr, noRules, noBodies).empty());
        // The count stops at the chosen question only if the run ends there. One more question
        // anywhere while unwinding would make it at + 1.
        EXPECT_EQ(m_engine->m_questions, at) << "nothing asks again after the cancel";
        EXPECT_FALSE(validator->IsRunning());
        EXPECT_EQ(TopLevelWindows(), m_windowsBefore);
        EXPECT_TRUE(win32::observe::takeMessageBoxes().empty());
        EXPECT_EQ(BodyReferences(document), bodies);
        // Checked after the returned list is gone, since it was a temporary of the call above and
        // could otherwise hold objects itself.
        EXPECT_EQ(VortellLiveObjectCount(), live);
        // This question raises the count to at + 1, which no longer equals cancelAt, so no new
        // cancel is posted and a true answer could only be left over from the finished run.
        EXPECT_FALSE(m_engine->IsCheckCancelled()) << "the next run starts afresh";
    }
}
} // namespace
