/*
 * Checks a part in two stages: a recognizer library fills a QELDocument from the solid bodies,
 * then the rule engine runs its rules on that document and hands back result sets. run() settles
 * the preconditions first and throws CheckError at the first one that fails;
 * recognizeAndRunRules() then does the work and pairs the recognizer's Initialize with its
 * Terminate. The document pointer set during recognition is passed on to the engine and to the
 * guard that ends the recognizer's run. A cancel is read from the two callbacks and ends in
 * CheckCancelled instead of results.
 */
#include "CheckRun.h"

#include "DocumentUnits.h"
#include "KernelErrorWatch.h"
#include "RuleEnginePreparation.h"
#include "RunCallbacks.h"
#include <win32/utf8.h>

#include <RuleEngine.h>
#include <oleauto.h>

#include <optional>
#include <string>

namespace qelvane::hostcheck
{
namespace
{
std::string Name(const wchar_t* module)
{
    return win32::toUtf8(module);
}

// The path of the document's file, to name it in messages.
std::string FilePath(IModelDoc2* document)
{
    BSTR path = nullptr;
    if (FAILED(document->GetFilePath(&path)) || path == nullptr)
        return "the part file";
    std::string text = win32::toUtf8(std::wstring_view(path, SysStringLen(path)));
    SysFreeString(path);
    return text;
}

// Terminates the recognizer's run when the run leaves, whichever way.
class TerminateOnExit
{
public:
    // Holds the caller's pointer by reference because it is still null here; the destructor must
    // pass on the document that process() set afterwards.
    TerminateOnExit(const RecognizerLibrary& recognizer, QELDocument*& document)
        : m_recognizer(recognizer), m_document(document)
    {
    }
    ~TerminateOnExit() { m_recognizer.Terminate(m_document); }
    TerminateOnExit(const TerminateOnExit&) = delete;
    TerminateOnExit& operator=(const TerminateOnExit&) = delete;

private:
    const RecognizerLibrary& m_recognizer;
    QELDocument*& m_document;
};
} // namespace

CheckRun::CheckRun(IVortell* application, const CheckProcess& process, std::ostream& err,
                   bool verbose, CancelQuery cancelRequested)
    : m_application(application), m_process(process), m_err(err), m_verbose(verbose),
      m_cancelRequested(std::move(cancelRequested))
{
}

CheckResults CheckRun::run(IModelDoc2* document)
{
    DocumentUnits units;
    if (FAILED(ReadDocumentUnits(document, units)))
        throw CheckError("the host gives no units for the part");

    // Has to come before the recognizer lookup below, which finds only modules already in memory:
    // the rule library brings the recognizer in.
    const RuleEngine& engine = PrepareRuleEngine(m_process, units);
    if (engine.ruleMap.empty())
        throw unavailable("the rule library " + Name(m_process.ruleLibrary) +
                          " is missing or gave no rules");

    std::vector<CComPtr<IBody>> bodies = collectBodies(document);
    if (bodies.empty())
        throw CheckError("the part has no solid body to check");
    const RecognizerLibrary recognizer(m_process.recognizer);
    if (!recognizer.loaded())
        throw unavailable("its recognizer " + Name(m_process.recognizer) + " is not loaded");
    if (!recognizer.canProcess())
        throw unavailable("its recognizer " + Name(m_process.recognizer) +
                          " has no process export");
    // Only sheet metal may drop bodies here; a moulded part with, say, 3 bodies is refused, and
    // milled and turned parts keep them all.
    if (m_process.partType == QEL_PART_SHEET_METAL)
        bodies = keepSheetMetalBodies(document, recognizer, std::move(bodies));
    else if (m_process.partType == QEL_PART_INJECTION_MOULDED && bodies.size() > 1)
        throw CheckError("a moulded part must have a single body; this part has " +
                         std::to_string(bodies.size()));

    const std::optional<LONG> mode = engine.recognitionMode();
    if (!mode)
        throw CheckError("the rule engine reports an unknown process kind " +
                         std::to_string(engine.processKind));
    return recognizeAndRunRules(recognizer, bodies, *mode, FilePath(document));
}

CheckError CheckRun::unavailable(const std::string& reason) const
{
    return CheckError("the check of " + std::string(m_process.description) +
                      " is not available: " + reason);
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
        CComPtr<IBody> body;
        // A body the host cannot give is skipped, so the list can be shorter than count, or empty,
        // which run() reports.
        if (SUCCEEDED(part->GetBody(i, &body)) && body)
            bodies.push_back(body);
    }
    return bodies;
}

// Keeps the order of the bodies that pass. With 3 bodies of which 1 passes, the message says 2 are
// left out; with none the run ends, since there would be nothing to recognize.
std::vector<CComPtr<IBody>> CheckRun::keepSheetMetalBodies(IModelDoc2* document,
                                                           const RecognizerLibrary& recognizer,
                                                           std::vector<CComPtr<IBody>> bodies) const
{
    CComPtr<IModelDoc2> part(document);
    if (!recognizer.canTestSheetMetalBodies())
        throw CheckError("the recognizer " + Name(m_process.recognizer) +
                         " cannot test sheet-metal bodies");
    std::vector<CComPtr<IBody>> valid;
    for (CComPtr<IBody>& body : bodies)
    {
        // The recognizer is given the address of this pointer, so a separate copy keeps the list's
        // own pointer out of its reach.
        CComPtr<IBody> copy = body;
        if (recognizer.IsValidSheetMetalBody(part, copy))
            valid.push_back(body);
    }
    if (valid.empty())
        throw CheckError("no body of the part is a sheet-metal body");
    if (valid.size() < bodies.size())
        m_err << "qelvane-host: " << bodies.size() - valid.size()
              << " of the part's bodies are not sheet-metal bodies and are left out\n";
    return valid;
}

CheckResults CheckRun::recognizeAndRunRules(const RecognizerLibrary& recognizer,
                                            std::vector<CComPtr<IBody>>& bodies, LONG mode,
                                            const std::string& partFile)
{
    const LanguageModule texts(m_application);
    std::ostream* statusOut = m_verbose ? &m_err : nullptr;
    FeatureRecognizerCallback recognizerCallback(statusOut, texts, m_cancelRequested);
    RuleEngineCallback ruleCallback(statusOut, texts, m_cancelRequested);
    QELDocument* document = nullptr;
    CheckResults results;
    std::vector<QELResultSet*> sets;
    {
        // Runs before the guard exists, so Terminate is called only once Initialize has returned.
        recognizer.Initialize();
        const TerminateOnExit terminate(recognizer, document);
        // Must start before the first body is processed, since it counts only failures newer than
        // itself.
        const KernelErrorWatch kernel(m_process);
        for (CComPtr<IBody>& body : bodies)
        {
            if (recognizerCallback.IsCancelled())
                break;
            // Each call gets the same document pointer, so the rules later run once over the part
            // and not once per body.
            recognizer.process(m_application, body, mode, document, &recognizerCallback);
        }
        // A cancel takes precedence: the run then ends as cancelled even when the kernel failed.
        if (const auto failure = kernel.failure(); failure && !recognizerCallback.IsCancelled())
            throw CheckError("the part's recognition records cannot be read: " + partFile + ": " +
                             *failure);
        if (!recognizerCallback.IsCancelled())
        {
            try
            {
                RuleEngine::getEngine().execute(document, sets, &ruleCallback);
            }
            catch (...)
            {
                // Swallowed so that the sets already in the list still reach the report; the flag
                // makes the exit code a failure.
                results.incomplete = true;
            }
        }
    }
    // Each raw pointer gets its owner here, so results deletes the sets, also when a cancel throws
    // below.
    for (QELResultSet* set : sets)
        results.sets.emplace_back(set);
    // The sets the engine kept (taken back by a cancel, or of a rule that did not run to its
    // end) hold the part's entities: the program has no later run that would clear them.
    RuleEngine::getEngine().ClearResultSet();
    if (recognizerCallback.IsCancelled() || ruleCallback.IsCancelled())
    {
        // The sets a cancel took back stay with the engine, holding the part's faces, until
        // they are cleared.
        RuleEngine::getEngine().ClearResultSet();
        throw CheckCancelled();
    }
    return results;
}
} // namespace qelvane::hostcheck
