// The plain exports of the sheet-metal recognizer library. Callers bind them by name with the
// function types of RecognizerExports.h.
#pragma once

#include "OmbrithApi.h"
#include "QELSMDocument.h"

#include <IFeatureRecognizerCallback.h>
#include <RecognizerExports.h>
#include <VoPublished.h>
#include <atlbase.h>

extern "C"
{
    // Starts a check run: deletes the recognizers that a run without Terminate left.
    OMBRITH_API void Initialize();
    // Recognises one body into the run's document (see RecognizerProcessFn); the mode is
    // not read.
    OMBRITH_API void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode,
                             QELDocument** document, IFeatureRecognizerCallback* callback);
    // Ends the run: deletes the document, if any, and every recognizer of the run.
    OMBRITH_API void Terminate(QELDocument** document);
    // 1 when the body is a sheet-metal body, else 0. The part is left as it was found.
    OMBRITH_API int IsValidSheetMetalBody(CComPtr<IModelDoc2>* part, CComPtr<IBody>* body);
}

// For callers that link the library and hold the document as its own type.
inline void process(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode,
                    QELSMDocument** document, IFeatureRecognizerCallback* callback)
{
    QELDocument* base = *document;
    process(owner, body, mode, &base, callback);
    *document = static_cast<QELSMDocument*>(base);
}

inline void Terminate(QELSMDocument** document)
{
    QELDocument* base = *document;
    Terminate(&base);
    *document = static_cast<QELSMDocument*>(base);
}
