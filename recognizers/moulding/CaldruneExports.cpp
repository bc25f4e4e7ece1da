/*
 * Hands the exported calls to the run steps of RecognizerExportSteps.h, with process choosing the
 * moulding recognizer and document as their types. Checks at compile time tie each export to the
 * signature its callers use.
 */
#include "CaldruneExports.h"

#include "QELIMFeatureRecognizer.h"

#include <RecognizerExportSteps.h>

#include <type_traits>

// Callers find the exports by name, which tells them nothing of a changed signature; here such a
// change stops the build.
static_assert(std::is_same_v<decltype(&Initialize), RecognizerInitializeFn>);
// Bound by the callers' types, only the exports themselves match: their types are exact.
[[maybe_unused]] constexpr RecognizerProcessFn kProcessExport = &process;
[[maybe_unused]] constexpr RecognizerTerminateFn kTerminateExport = &Terminate;
static_assert(std::is_same_v<decltype(&IsValidSheetMetalBody), IsValidSheetMetalBodyFn>);

void Initialize()
{
    StartRun();
}

void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode, QELDocument** document,
             IFeatureRecognizerCallback* callback)
{
    ProcessBody<QELIMFeatureRecognizer, QELIMDocument>(owner, body, mode, document, callback);
}

void Terminate(QELDocument** document)
{
    TerminateRun(document);
}

int IsValidSheetMetalBody(CComPtr<IModelDoc2>*, CComPtr<IBody>*)
{
    return 1;
}
