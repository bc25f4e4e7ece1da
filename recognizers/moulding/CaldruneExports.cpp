#include "CaldruneExports.h"

#include "QELIMFeatureRecognizer.h"

#include <RecognizerExportSteps.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(&Initialize), RecognizerInitializeFn>);
static_assert(std::is_same_v<decltype(&process), RecognizerProcessFn<QELIMDocument>>);
static_assert(std::is_same_v<decltype(&Terminate), RecognizerTerminateFn<QELIMDocument>>);
static_assert(std::is_same_v<decltype(&IsValidSheetMetalBody), IsValidSheetMetalBodyFn>);

void Initialize()
{
    StartRun();
}

void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode, QELIMDocument** document,
             IFeatureRecognizerCallback* callback)
{
    ProcessBody<QELIMFeatureRecognizer>(owner, body, mode, document, callback);
}

void Terminate(QELIMDocument** document)
{
    TerminateRun(document);
}

int IsValidSheetMetalBody(CComPtr<IModelDoc2>*, CComPtr<IBody>*)
{
    return 1;
}
