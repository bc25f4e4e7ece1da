// The plain exports of the moulding recognizer library. Callers bind them by name with the
// function types of RecognizerExports.h.
#pragma once

#include "CaldruneApi.h"
#include "QELIMDocument.h"

#include <IFeatureRecognizerCallback.h>
#include <RecognizerExports.h>
#include <VoPublished.h>
#include <atlbase.h>

extern "C"
{
    // Starts a check run: deletes the recognizers that a run without Terminate left.
    CALDRUNE_API void Initialize();
    // Analyses one body into the run's document (see RecognizerProcessFn); the mode is not
    // read.
    CALDRUNE_API void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode,
                              QELDocument** document, IFeatureRecognizerCallback* callback);
    // Ends the run: deletes the document, if any, and every recognizer of the run.
    CALDRUNE_API void Terminate(QELDocument** document);
    // 1 for any body: a moulded part's bodies are not told apart.
    CALDRUNE_API int IsValidSheetMetalBody(CComPtr<IModelDoc2>* part, CComPtr<IBody>* body);
}

// For callers that link the library and hold the document as its own type.
inline void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode,
                    QELIMDocument** document, IFeatureRecognizerCallback* callback)
{
    QELDocument* base = *document;
    process(owner, body, mode, &base, callback);
    *document = static_cast<QELIMDocument*>(base);
}

inline void Terminate(QELIMDocument** document)
{
    QELDocument* base = *document;
    Terminate(&base);
    *document = static_cast<QELIMDocument*>(base);
}
