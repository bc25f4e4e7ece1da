/*
 * Checks one open part against the rules of a manufacturing process. run first hands the
 * document's units, the drill texts and the limits to the shared rule engine, then gathers the
 * solid bodies, drops or refuses those the process cannot take, and passes the rest to
 * recognizeAndRunRules. There a recognizer library, reached through exports looked up by name,
 * works the bodies into one document, which the engine's rules then judge. A step that cannot go
 * on throws CheckError, a cancelled run throws CheckCancelled, and rules that throw only mark the
 * results as incomplete.
 */
#include "CheckRun.h"

#include "DefaultLimits.h"
#include "RunCallbacks.h"
#include "TextConversion.h"

#include <IFeatureRecognizerCallback.h>
#include <QELDocument.h>
#include <RuleEngine.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace qelvane::host
{
namespace
{
using InitializeExport = void (*)();
using ProcessExport = void (*)(void* owner, CComPtr<IBody>* body, LONG mode,
                               QELDocument** document, IFeatureRecognizerCallback* callback);
using TerminateExport = void (*)(QELDocument** document);
using IsValidSheetMetalBodyExport = int (*)(CComPtr<IModelDoc>* part, CComPtr<IBody>* body);

// The caller's type argument is taken on trust: the cast checks no signature, so each alias above
// must match the export it is used for. A name the module does not export gives null, which
// callers test before they call.
template <class Export>
Export FindExport(HMODULE module, const char* name)
{
    return reinterpret_cast<Export>(GetProcAddress(module, name));
}

// The recognition mode of the engine's process kind; none for a kind the recognizers
// do not know.
std::optional<LONG> RecognitionMode(int processKind)
{
    // Kinds 0, 3 and 4 share mode 0, while 1 and 2 map to themselves. A kind such as 5 gives
    // nothing, and run turns that into an error before any body is processed.
    switch (processKind)
    {
    case 0:
    case 3:
    case 4:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return std::nullopt;
    }
}

std::string Name(const wchar_t* module)
{
    return ToUtf8(module);
}

// The standard-drill texts of a new user: table system (the language module's name of the
// metric table), unit mode, size tolerance and unit.
void DefaultDrillParameters(CString (&parameters)[4])
{
    parameters[0] = L"Metric Unit";
    parameters[1] = L"DocumentUnit";
    // %lf writes six decimals, so the tolerance goes over as the text "0.010000".
    parameters[2].Format(L"%lf", 0.01);
    parameters[3] = L"mm";
}

// Calls the recognizer's Terminate when the run leaves, whichever way.
class TerminateOnExit
{
public:
    // Keeps the address of the caller's document pointer, not its value: the pointer is still null
    // here and is filled while the bodies are processed. The pointer must therefore outlive this
    // object.
    TerminateOnExit(TerminateExport terminate, QELDocument** document)
        : m_terminate(terminate), m_document(document)
    {
    }
    ~TerminateOnExit()
    {
        // A recognizer without a Terminate export gives null here and is simply left alone.
        if (m_terminate != nullptr)
            m_terminate(m_document);
    }
    // A copy would call Terminate a second time for the same document.
    TerminateOnExit(const TerminateOnExit&) = delete;
    TerminateOnExit& operator=(const TerminateOnExit&) = delete;

private:
    TerminateExport m_terminate;
    QELDocument** m_document;
};
} // namespace

CheckRun::CheckRun(IVortell* application, const CheckProcess& process, std::ostream* verboseOut)
    : m_owner{application}, m_process(process), m_verboseOut(verboseOut)
{
}

CheckResults CheckRun::run(IModelDoc2* document)
{
    // Units come first because the engine's update, its decimal places and the default limits
    // below all take them.
    DocumentUnits units;
    if (FAILED(ReadDocumentUnits(document, units)))
        throw CheckError("the host gives no units for the part");

    RuleEngine& engine = RuleEngine::getEngine();
    CString drillParameters[4];
    DefaultDrillParameters(drillParameters);
    engine.SetStdDrillparameters(drillParameters);
    engine.update(nullptr, m_process.partType, units.lengthUnit, units.angleUnit);
    engine.SetDecPlaces(units.lengthDecimals, units.angleDecimals);
    engine.setMaxDrillSize(engine.GetMaxDrillSize());
    engine.SetDrillParameters(m_process.partType, drillParameters);
    SetDefaultLimits(engine, m_process.partType, units);
    engine.ClearResultSet();
    // An empty rule map after the setup means there is nothing to run. Stopping here keeps a
    // missing rule library from looking like a part without findings.
    if (engine.ruleMap.empty())
        throw CheckError("the check of " + std::string(m_process.description) +
                         " is not available: its rule library " + Name(m_process.ruleLibrary) +
                         " could not be loaded");

    std::vector<CComPtr<IBody>> bodies = collectBodies(document);
    if (bodies.empty())
        throw CheckError("the part has no solid body to check");
    const HMODULE recognizer = findRecognizer();
    // Sheet metal filters its bodies and goes on with those that pass, while a moulded part with,
    // say, two bodies is refused outright. Other processes take every body collected.
    if (m_process.partType == QEL_PART_SHEET_METAL)
        bodies = keepSheetMetalBodies(document, recognizer, std::move(bodies));
    else if (m_process.partType == QEL_PART_INJECTION_MOULDED && bodies.size() > 1)
        throw CheckError("a moulded part must have a single body; this part has " +
                         std::to_string(bodies.size()));

    // Read only after update has been given the part type, since the mode follows the engine's own
    // process kind and not m_process.
    const std::optional<LONG> mode = RecognitionMode(engine.processKind);
    if (!mode)
        throw CheckError("the rule engine reports an unknown process kind " +
                         std::to_string(engine.processKind));
    return recognizeAndRunRules(recognizer, bodies, *mode);
}

std::vector<CComPtr<IBody>> CheckRun::collectBodies(IModelDoc2* document) const
{
    CComQIPtr<IVoPartDoc> part(document);
    LONG count = 0;
    if (!part || FAILED(part->GetBodyCount(&count)))
        throw CheckError("the document is not a part");
    std::vector<CComPtr<IBody>> bodies;
    bodies.reserve(count);
    for (LONG i = 0; i < count; ++i)
    {
        // Declared inside the loop so that it is null each time: GetBody writes through its
        // address, and CComPtr's operator& expects an empty pointer. A body that cannot be fetched
        // is skipped, so the result may be shorter than count.
        CComPtr<IBody> body;
        if (SUCCEEDED(part->GetBody(i, &body)) && body)
            bodies.push_back(body);
    }
    return bodies;
}

HMODULE CheckRun::findRecognizer() const
{
    // Finds the module only if it is already in the process. It loads nothing and takes no
    // reference, so the handle must not be freed.
    const HMODULE module = GetModuleHandleW(m_process.recognizer);
    if (module == nullptr)
        throw CheckError("the check of " + std::string(m_process.description) +
                         " is not available: its recognizer " + Name(m_process.recognizer) +
                         " is not loaded");
    return module;
}

std::vector<CComPtr<IBody>> CheckRun::keepSheetMetalBodies(IModelDoc2* document,
                                                           HMODULE recognizer,
                                                           std::vector<CComPtr<IBody>> bodies) const
{
    const auto isValid =
        FindExport<IsValidSheetMetalBodyExport>(recognizer, "IsValidSheetMetalBody");
    CComPtr<IModelDoc> part;
    if (isValid == nullptr || FAILED(document->QueryInterface(&part)))
        throw CheckError("the recognizer " + Name(m_process.recognizer) +
                         " cannot test sheet-metal bodies");
    std::vector<CComPtr<IBody>> valid;
    for (CComPtr<IBody>& body : bodies)
    {
        // The export receives the address of a smart pointer and could change it, so it gets a
        // copy and the body kept in the list stays as it was. std::addressof is needed because
        // CComPtr overloads operator& to give the address of the raw pointer.
        CComPtr<IBody> copy = body;
        if (isValid(std::addressof(part), std::addressof(copy)) != 0)
            valid.push_back(body);
    }
    if (valid.empty())
        throw CheckError("no body of the part is a sheet-metal body");
    // Of five bodies with three valid, two are reported as left out. The note goes to the error
    // stream and the check continues.
    if (valid.size() < bodies.size())
        std::cerr << "qelvane-host: " << bodies.size() - valid.size()
                  << " bodies are not sheet-metal bodies and are left out\n";
    return valid;
}

CheckResults CheckRun::recognizeAndRunRules(HMODULE recognizer,
                                            std::vector<CComPtr<IBody>>& bodies, LONG mode)
{
    FeatureRecognizerCallback recognizerCallback(m_verboseOut);
    RuleEngineCallback ruleCallback(m_verboseOut);
    QELDocument* document = nullptr;
    CheckResults results;
    // Declared outside the block below, so the pointers the rules hand back can still be read
    // after Terminate has run.
    std::vector<QELResultSet*> sets;
    {
        if (const auto initialize = FindExport<InitializeExport>(recognizer, "Initialize"))
            initialize();
        // Its destructor runs at the end of this block, so the rules must execute inside the
        // block, while the document they read is still there.
        const TerminateOnExit terminate(FindExport<TerminateExport>(recognizer, "Terminate"),
                                        &document);
        const auto process = FindExport<ProcessExport>(recognizer, "process");
        for (CComPtr<IBody>& body : bodies)
        {
            if (recognizerCallback.IsCancelled() || process == nullptr)
                break;
            // Each call gets the same document pointer, so one document serves all the bodies.
            process(&m_owner, std::addressof(body), mode, &document, &recognizerCallback);
        }
        if (!recognizerCallback.IsCancelled())
        {
            try
            {
                RuleEngine::getEngine().execute(document, sets, &ruleCallback);
            }
            catch (...)
            {
                // Sets already handed over before the exception are still collected below.
                results.incomplete = true;
            }
        }
    }
    for (QELResultSet* set : sets)
        results.sets.emplace_back(set);
    // Asked once more because a cancel may arrive after the last body or while the rules run. The
    // results gathered so far are then dropped.
    if (recognizerCallback.IsCancelled() || ruleCallback.IsCancelled())
        throw CheckCancelled();
    return results;
}
} // namespace qelvane::host
