#include "RavenstokExports.h"

#include "QELFeatureRecognizer.h"

#include <RecognizerExportSteps.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(&Initialize), RecognizerInitializeFn>);
static_assert(std::is_same_v<decltype(&process), RecognizerProcessFn<QELMTDocument>>);
static_assert(std::is_same_v<decltype(&Terminate), RecognizerTerminateFn<QELMTDocument>>);

void Initialize()
{
    StartRun();
}

void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode, QELMTDocument** document,
             IFeatureRecognizerCallback* callback)
{
    ProcessBody<QELFeatureRecognizer>(owner, body, mode, document, callback);
}

void Terminate(QELMTDocument** document)
{
    TerminateRun(document);
}
