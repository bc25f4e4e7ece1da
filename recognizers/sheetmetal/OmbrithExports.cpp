/*
 * Forwards the library's plain exports to shared steps: StartRun opens a run, ProcessBody
 * recognises a body with this library's recognizer, and TerminateRun closes it. The sheet-metal
 * body check stands apart from that sequence.
 */
#include "OmbrithExports.h"

#include "QELSMFeatureRecognizer.h"
#include "SheetMetalBodyCheck.h"

#include <RecognizerExportSteps.h>

#include <type_traits>

// Exports bound by name get no type check from the caller's side, so these asserts stop the build
// when a signature drifts.
static_assert(std::is_same_v<decltype(&Initialize), RecognizerInitializeFn>);
static_assert(std::is_same_v<decltype(&process), RecognizerProcessFn<QELSMDocument>>);
static_assert(std::is_same_v<decltype(&Terminate), RecognizerTerminateFn<QELSMDocument>>);
static_assert(std::is_same_v<decltype(&IsValidSheetMetalBody), IsValidSheetMetalBodyFn>);

void Initialize()
{
    StartRun();
}

void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode, QELSMDocument** document,
             IFeatureRecognizerCallback* callback)
{
    ProcessBody<QELSMFeatureRecognizer>(owner, body, mode, document, callback);
}

void Terminate(QELSMDocument** document)
{
    TerminateRun(document);
}

int IsValidSheetMetalBody(CComPtr<IModelDoc2>* part, CComPtr<IBody>* body)
{
    if (part == nullptr || body == nullptr)
        return 0;
    return CheckSheetMetalBody(*part, *body);
}
