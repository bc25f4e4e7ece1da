// The plain exports of the machining recognizer library. Callers bind them by
// name with the function types of RecognizerExports.h.
#pragma once

#include "QELMTDocument.h"
#include "RavenstokApi.h"

#include <IFeatureRecognizerCallback.h>
#include <RecognizerExports.h>
#include <VoPublished.h>
#include <atlbase.h>

extern "C"
{
    // Starts a check run: deletes the recognizers that a run without Terminate left.
    RAVENSTOK_API void Initialize();
    // Recognises one body into the run's document (see RecognizerProcessFn).
    RAVENSTOK_API void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode,
                               QELDocument** document, IFeatureRecognizerCallback* callback);
    // Ends the run: deletes the document, if any, and every recognizer of the run.
    RAVENSTOK_API void Terminate(QELDocument** document);
}

// For callers that link the library and hold the document as its own type.
inline void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode,
                    QELMTDocument** document, IFeatureRecognizerCallback* callback)
{
    QELDocument* base = *document;
    process(owner, body, mode, &base, callback);
    *document = static_cast<QELMTDocument*>(base);
}

inline void Terminate(QELMTDocument** document)
{
    QELDocument* base = *document;
    Terminate(&base);
    *document = static_cast<QELMTDocument*>(base);
}
