// The plain functions every recognizer library exports, as a caller binds them
// by name (GetProcAddress) from the library of its process. Exports and callers
// share these exact types: a call through another function type is undefined.
// The document is the library's process document (QELMTDocument, QELSMDocument
// or QELIMDocument), passed as its base.
#pragma once

#include <IFeatureRecognizerCallback.h>
#include <QELDocument.h>
#include <VoPublished.h>
#include <atlbase.h>

// Initialize(): starts a run with an empty list of live recognizers.
using RecognizerInitializeFn = void (*)();

// process(owner, body, mode, document, callback): recognises one solid body.
// owner: the caller's check-run object, whose first member is the host
// application; body: the body; mode: 0 milling, 1 turned only, 2 mill-turn
// (read by the machining recognizer only); document: the address of the run's
// document pointer, null before the first body, created by the first call that
// reaches the host's active document; callback: progress and cancel.
using RecognizerProcessFn = void (*)(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode,
                                     QELDocument** document, IFeatureRecognizerCallback* callback);

// Terminate(document): deletes the document (the pointer becomes null) and
// every recognizer of the run.
using RecognizerTerminateFn = void (*)(QELDocument** document);

// IsValidSheetMetalBody(part, body): 1 when the body can be recognised as sheet
// metal, else 0. Not exported by the machining recognizer.
using IsValidSheetMetalBodyFn = int (*)(CComPtr<IModelDoc2>* part, CComPtr<IBody>* body);
