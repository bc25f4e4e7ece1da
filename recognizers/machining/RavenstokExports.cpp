/*
 * Binds the shared export steps to this library's recognizer and document classes. A run is
 * Initialize, then process for each body, then Terminate.
 */
#include "RavenstokExports.h"

#include "QELFeatureRecognizer.h"

#include <RecognizerExportSteps.h>

#include <type_traits>

// A changed signature fails to compile here instead of breaking callers that bind by name.
static_assert(std::is_same_v<decltype(&Initialize), RecognizerInitializeFn>);
// Bound by the callers' types, only the exports themselves match: their types are exact.
[[maybe_unused]] constexpr RecognizerProcessFn kProcessExport = &process;
[[maybe_unused]] constexpr RecognizerTerminateFn kTerminateExport = &Terminate;

void Initialize()
{
    StartRun();
}

void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode, QELDocument** document,
             IFeatureRecognizerCallback* callback)
{
    ProcessBody<QELFeatureRecognizer, QELMTDocument>(owner, body, mode, document, callback);
}

void Terminate(QELDocument** document)
{
    TerminateRun(document);
}
