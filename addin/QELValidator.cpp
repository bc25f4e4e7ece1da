/*
 * Runs one check from the active document to a list of result sets. The settings choose the part
 * type, which in turn chooses the recognizer module, the limits and how bodies are filtered; the
 * recognizer then gathers the bodies into one process document, over which the engine executes its
 * rules. The progress object exists only while a run is under way, and PollCancel records the
 * user's cancel in m_cancelled, which the run tests between its steps. Guards close the progress,
 * release the bodies and terminate the recognizer on early returns too.
 */
#include "QELValidator.h"

#include "CLangResourceScope.h"
#include "LoadText.h"

#include <CQelRule.h>
#include <RuleEngine.h>
#include <afxwin.h>
#include <oleauto.h>

#include <memory>
#include <optional>

namespace
{
constexpr UINT kRunCaption = 4477;
constexpr UINT kEngineReadyText = 37;
constexpr UINT kMouldedEngineReadyText = 7167;
constexpr UINT kTestingSheetMetalText = 40;
constexpr UINT kNoSheetMetalBodyText = 120;
constexpr UINT kSomeBodiesNotSheetMetalText = 183;
constexpr UINT kMouldedPartHasBodiesText = 7168;
constexpr LONG kSolidBodies = 0;

// The sheet-metal rules' names, in the order their result sets are shown.
constexpr UINT kSheetMetalRuleOrder[] = {71, 7142, 73, 184, 74, 76, 61467};

// A run message: no owner, OK, task-modal, the run's caption.
void ShowRunMessage(UINT id)
{
    const CLangResourceScope scope;
    CString caption;
    caption.LoadString(kRunCaption);
    CString text;
    text.LoadString(id);
    ::MessageBoxW(nullptr, text.GetString(), caption.GetString(), MB_OK | MB_TASKMODAL);
}

void ShowApplicationMessage(UINT id)
{
    AfxMessageBox(LoadLanguageText(id).GetString(), MB_OK);
}

// Turned and prismatic parts share the default module.
const wchar_t* RecognizerModule(QELPartType_e partType)
{
    switch (partType)
    {
    case QEL_PART_SHEET_METAL:
        return L"ombrith";
    case QEL_PART_INJECTION_MOULDED:
        return L"caldrune";
    default:
        return L"ravenstok";
    }
}

// Null when the module has no such export, so callers test the result before calling. The cast is
// unchecked: Export must match the real signature.
template <class Export>
Export FindExport(HMODULE module, const char* name)
{
    return reinterpret_cast<Export>(::GetProcAddress(module, name));
}

// Runs its action when the run leaves, whichever way it leaves.
template <class Action>
class OnExit
{
public:
    explicit OnExit(Action action) : m_action(std::move(action)) {}
    // Also runs while an exception unwinds, so the action must not throw. Guards run in reverse
    // order of declaration, and whatever an action captures by reference must be declared before
    // its guard.
    ~OnExit() { m_action(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Action m_action;
};
} // namespace

QELValidator::QELValidator(IVortell* host, SettingsSource readSettings)
    : m_host(host), m_readSettings(std::move(readSettings))
{
}

QELValidator::~QELValidator() = default;

// The first flag set wins: with turned and sheetMetal both 1 the part is turned. No flag means
// prismatic.
QELPartType_e QELValidator::PartTypeOf(const QELRunSettings& settings)
{
    if (settings.turned)
        return QEL_PART_TURNED;
    if (settings.sheetMetal)
        return QEL_PART_SHEET_METAL;
    if (settings.moulded)
        return QEL_PART_INJECTION_MOULDED;
    return QEL_PART_PRISMATIC;
}

QELResultSetList QELValidator::Run(HWND owner, bool& noRules, bool& noBodies)
{
    if (!m_host)
        return {};
    CComPtr<IModelDoc2> document;
    if (FAILED(m_host->GetActiveDocument(&document)) || !document)
        return {};
    return RunChecks(document, owner, noRules, noBodies);
}

// Both flags are only ever set to true here, so the caller must clear them first; a noBodies left
// true would end the run right after the bodies are collected. An empty list can therefore mean no
// rules, no bodies, a cancel or a module that is not loaded.
QELResultSetList QELValidator::RunChecks(IModelDoc2* document, HWND owner, bool& noRules,
                                         bool& noBodies)
{
    m_cancelled = false;
    QELResultSetList results;
    if (document == nullptr)
        return results;

    m_progress = std::make_unique<QELRunProgress>(owner);
    const OnExit closeProgress([this] { m_progress.reset(); });

    // Without a source the defaults apply: a prismatic part, two decimals and limits of 0.
    const QELRunSettings settings = m_readSettings ? m_readSettings() : QELRunSettings{};
    const QELPartType_e partType = PartTypeOf(settings);
    // A writable copy, because the settings are const and the engine takes the texts through a
    // plain CString pointer.
    CString drillTexts[4] = {settings.drillTexts[0], settings.drillTexts[1], settings.drillTexts[2],
                             settings.drillTexts[3]};
    RuleEngine& engine =
        PrepareRuleEngine(partType, drillTexts, settings.lengthUnit, settings.angleUnit);
    engine.SetDecPlaces(settings.lengthDecimals, settings.angleDecimals);
    engine.setMaxDrillSize(engine.GetMaxDrillSize());
    engine.SetDrillParameters(partType, drillTexts);
    SetLimits(engine, settings);
    engine.ClearResultSet();
    // Tested only after the engine was updated for this part type, and before any body is fetched.
    if (engine.ruleMap.empty())
    {
        noRules = true;
        return results;
    }
    SetStatusText(partType == QEL_PART_INJECTION_MOULDED ? kMouldedEngineReadyText
                                                         : kEngineReadyText);

    std::vector<CComPtr<IBody>> bodies;
    std::vector<CComPtr<IBody>> toProcess;
    // Declared after both vectors, so they still exist when the guard empties them.
    const OnExit releaseBodies(
        [&]
        {
            ReleaseBodies(toProcess);
            ReleaseBodies(bodies);
        });
    if (!CollectSolidBodies(document, bodies, noBodies) || noBodies)
        return results;
    // GetModuleHandleW neither loads the module nor adds a reference: it must already be loaded in
    // the process, or the run ends here with no results.
    const HMODULE recognizer = ::GetModuleHandleW(RecognizerModule(partType));
    if (recognizer == nullptr)
        return results;
    if (partType == QEL_PART_SHEET_METAL)
    {
        SetStatusText(kTestingSheetMetalText);
        CComQIPtr<IModelDoc> older(document);
        CComPtr<IModelDoc2> part(document);
        // From here on toProcess holds only the bodies the recognizer accepts as sheet metal;
        // other part types take all bodies.
        if (!older || !FilterSheetMetalBodies(bodies, part, recognizer, toProcess))
            return results;
    }
    else
    {
        toProcess = bodies;
        // A moulded part is checked only as a single body: two bodies bring the message and end
        // the run before the recognizer is initialized.
        if (partType == QEL_PART_INJECTION_MOULDED && bodies.size() > 1)
        {
            ShowRunMessage(kMouldedPartHasBodiesText);
            return results;
        }
    }

    if (const auto initialize = FindExport<RecognizerInitializeFn>(recognizer, "Initialize"))
        initialize();
    // Starts null and is handed by address to each process call, so all bodies of the run work on
    // the same document. The rules read it, so Terminate must come after execute.
    QELDocument* processDocument = nullptr;
    bool terminated = false;
    const auto terminateRecognizer = [&]
    {
        // Called explicitly at the end of a full run and again by the guard; the flag lets
        // Terminate run only once.
        if (terminated)
            return;
        terminated = true;
        if (const auto end = FindExport<RecognizerTerminateFn>(recognizer, "Terminate"))
            end(&processDocument);
    };
    const OnExit terminate(terminateRecognizer);
    const std::optional<LONG> mode = engine.recognitionMode();
    for (const CComPtr<IBody>& body : toProcess)
    {
        m_progress->PumpMessages();
        if (m_cancelled)
            break;
        if (!body)
            continue;
        const auto process = FindExport<RecognizerProcessFn>(recognizer, "process");
        if (process == nullptr)
            break;
        // Without a recognition mode no body is handed to the recognizer, and the rules get a null
        // process document.
        if (mode)
        {
            // The export takes the address of a smart pointer, so it gets a copy and the list's
            // own entry stays as it is. std::addressof is needed because CComPtr's operator&
            // yields the address of the raw pointer inside and asserts that it is null.
            CComPtr<IBody> reference = body;
            process(std::addressof(m_host), std::addressof(reference), *mode, &processDocument,
                    m_progress->RecognizerCallback());
        }
        m_progress->PumpMessages();
        if (m_cancelled)
            break;
    }

    if (!m_cancelled)
    {
        // Declared outside the try block so that sets already added survive an exception from
        // execute.
        std::vector<QELResultSet*> sets;
        try
        {
            engine.execute(processDocument, sets, m_progress->RuleCallback());
        }
        catch (...)
        {
            // The sets made before the failure are shown.
        }
        for (QELResultSet* set : sets)
            results.emplace_back(set);
    }
    // The engine keeps no set of this run: those a cancel took back, or of a rule that did
    // not finish, would hold the part's entities until the next run.
    engine.ClearResultSet();
    if (partType == QEL_PART_SHEET_METAL)
        ReorderSheetMetalResults(results);
    // In a full run the bodies are let go before the recognizer is terminated; the guards later
    // find empty vectors and a set flag and do nothing more.
    ReleaseBodies(toProcess);
    ReleaseBodies(bodies);
    terminateRecognizer();
    m_progress->PumpMessages();
    // A cancel during the rules discards the sets already made, so the caller gets a whole run or
    // nothing.
    if (m_cancelled)
    {
        m_cancelled = false;
        results.clear();
    }
    return results;
}

bool QELValidator::PollCancel()
{
    // Between runs there is no dialog to pump, and m_cancelled is left untouched.
    if (!m_progress)
        return false;
    m_cancelled = m_progress->PumpMessages();
    return m_cancelled;
}

RuleEngine& QELValidator::PrepareRuleEngine(QELPartType_e partType, CString* drillTexts,
                                            int lengthUnit, int angleUnit)
{
    RuleEngine& engine = RuleEngine::getEngine();
    engine.SetStdDrillparameters(drillTexts);
    engine.update(nullptr, partType, lengthUnit, angleUnit);
    return engine;
}

// False means the document is not a part. A part without bodies returns true with noBodies set, so
// the caller must test both.
bool QELValidator::CollectSolidBodies(IModelDoc2* document, std::vector<CComPtr<IBody>>& bodies,
                                      bool& noBodies)
{
    CComQIPtr<IVoPartDoc> part(document);
    if (!part)
        return false;
    VARIANT answer;
    VariantInit(&answer);
    const HRESULT hr = part->GetBodies(kSolidBodies, VARIANT_TRUE, &answer);
    const OnExit clear([&] { VariantClear(&answer); });
    if (FAILED(hr) || answer.vt == VT_EMPTY || answer.vt == VT_NULL ||
        (answer.vt & VT_ARRAY) == 0 || answer.parray == nullptr)
    {
        noBodies = true;
        return true;
    }
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(answer.parray, &data)) || data == nullptr)
    {
        noBodies = true;
        return true;
    }
    // Declared after the guard that clears the variant, so it runs first: VariantClear cannot free
    // an array that is still locked.
    const OnExit unaccess([&] { SafeArrayUnaccessData(answer.parray); });
    LONG upper = -1;
    // The array is read from index 0, so an upper bound of -1 means no elements and 0 means one.
    if (FAILED(SafeArrayGetUBound(answer.parray, 1, &upper)) || upper + 1 < 1)
    {
        noBodies = true;
        return true;
    }
    auto* const elements = static_cast<IUnknown**>(data);
    for (LONG i = 0; i <= upper; ++i)
    {
        // QueryInterface adds a reference, which keeps the body alive after the variant is
        // cleared. Null elements and those that are not bodies are skipped without setting
        // noBodies.
        CComPtr<IBody> body;
        if (elements[i] != nullptr &&
            SUCCEEDED(
                elements[i]->QueryInterface(__uuidof(IBody), reinterpret_cast<void**>(&body))) &&
            body)
            bodies.push_back(body);
    }
    return true;
}

// Appends the bodies the recognizer accepts to valid. False ends the run: silently when the
// module, the part, the bodies or the export is missing, with a message when no body qualifies.
bool QELValidator::FilterSheetMetalBodies(const std::vector<CComPtr<IBody>>& bodies,
                                          CComPtr<IModelDoc2>& part, HMODULE recognizer,
                                          std::vector<CComPtr<IBody>>& valid)
{
    if (recognizer == nullptr || !part || bodies.empty())
        return false;
    const auto isSheetMetal =
        FindExport<IsValidSheetMetalBodyFn>(recognizer, "IsValidSheetMetalBody");
    if (isSheetMetal == nullptr)
        return false;
    for (const CComPtr<IBody>& body : bodies)
    {
        if (!body)
            continue;
        CComPtr<IBody> copy = body;
        if (isSheetMetal(std::addressof(part), std::addressof(copy)) != 0)
            valid.push_back(body);
    }
    if (valid.empty())
    {
        ShowApplicationMessage(kNoSheetMetalBodyText);
        return false;
    }
    // With three bodies of which two qualify, the user is told and the run goes on with the two.
    if (valid.size() < bodies.size())
        ShowApplicationMessage(kSomeBodiesNotSheetMetalText);
    return true;
}

void QELValidator::SetLimits(RuleEngine& engine, const QELRunSettings& settings)
{
    // What an entry means depends on the branch: v[1] is an edge distance ratio for sheet metal
    // but the maximum wall thickness for moulded parts. Sheet metal reads v[0] to v[5], moulded
    // v[0] and v[1], and the last branch all seven, its final setter taking two. The settings
    // source must fill the array in the same order.
    const std::array<double, 7>& v = settings.limits;
    const LONG lu = settings.lengthUnit;
    const LONG au = settings.angleUnit;
    if (settings.sheetMetal)
    {
        engine.SetHoleDiameterTckRatioRuleValue(v[0], lu, au);
        engine.SetSimpleHolePartEdgeDistTckRatioRuleValue(v[1], lu, au);
        engine.SetCounterSinkPartEdgeDistTckRatioRuleValue(v[2], lu, au);
        engine.SetCounterSinkSpacingTckRatioRuleValue(v[3], lu, au);
        engine.SetSimpleHoleSpacingTckRatioRuleValue(v[4], lu, au);
        engine.SetMinBendRadiusValue(v[5], lu, au);
    }
    else if (settings.moulded)
    {
        engine.SetMinimumWallThicknessValue(v[0], lu, au);
        engine.SetMaximumWallThicknessValue(v[1], lu, au);
    }
    else
    {
        engine.SetHoleRatioRuleValue(v[0], lu, au);
        engine.SetHoleAreaInsidePartValue(v[1], lu, au);
        engine.SetDepthToAreaValue(v[2], lu, au);
        engine.SetMinCornerRadValue(v[3], lu, au);
        engine.SetBoreReliefValue(v[4], lu, au);
        engine.SetTolValue(v[5], v[6], lu, au);
    }
}

// Matches sets to the fixed order by rule name, so the language texts must equal the names the
// rules carry. Sets of one name keep their order. Once any set matches, those that match no name
// are left out; when none matches, the list stays as it was.
void QELValidator::ReorderSheetMetalResults(QELResultSetList& sets)
{
    QELResultSetList ordered;
    for (const UINT nameId : kSheetMetalRuleOrder)
    {
        const CString name = LoadLanguageText(nameId);
        for (const auto& set : sets)
            if (const CQelRule* rule = set->getRule(); rule != nullptr && rule->m_name == name)
                ordered.push_back(set);
    }
    if (!ordered.empty())
        sets = std::move(ordered);
}

void QELValidator::ReleaseBodies(std::vector<CComPtr<IBody>>& bodies)
{
    bodies.clear();
}

// Needs a run under way, since m_progress is used untested. A text that comes back empty leaves
// the previous status showing.
void QELValidator::SetStatusText(UINT id)
{
    const CString text = LoadLanguageText(id);
    if (!text.IsEmpty())
        m_progress->SetStatusText(text);
}
