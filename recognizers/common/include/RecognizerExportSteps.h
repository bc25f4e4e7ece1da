// What the process and Terminate exports of every recognizer library do, over
// the library's own recognizer and document classes. A recognizer class offers
// a constructor from the host application and
// LONG process(CComPtr<IBody>, Document*&, LONG mode, IFeatureRecognizerCallback*).
#pragma once

#include "LiveRecognizerList.h"

#include <IFeatureRecognizerCallback.h>
#include <QELDocument.h>
#include <VoPublished.h>
#include <afxwin.h>
#include <atlbase.h>

#include <memory>

// What Initialize does: starts a run with an empty list. Recognizers left by a run that never
// reached Terminate hold the kernel and host objects: they are deleted, not forgotten.
inline void StartRun()
{
    liveRecognizers.DeleteAll();
}

// The document pointer is the caller's, of the base type; a document of another
// library's kind is left alone.
template <class Recognizer, class Document>
void ProcessBody(CComPtr<IVortell>* owner, CComPtr<IBody>* body, LONG mode, QELDocument** document,
                 IFeatureRecognizerCallback* callback)
{
    if (owner == nullptr || !*owner || body == nullptr || document == nullptr)
        return;
    if (*document != nullptr && dynamic_cast<Document*>(*document) == nullptr)
        return;
    AFX_MANAGE_STATE(AfxGetAppModuleState());

    CComPtr<IModelDoc2> activeDocument;
    if (FAILED((*owner)->GetActiveDocument(&activeDocument)) || !activeDocument)
        return;

    std::unique_ptr<Recognizer> recognizer;
    try
    {
        recognizer = std::make_unique<Recognizer>(*owner);
    }
    catch (...)
    {
        return;
    }
    if (*document == nullptr)
        *document = new Document(activeDocument);

    // The recognizer's result (a cancel, a missing document) is not passed on.
    auto* current = static_cast<Document*>(*document);
    recognizer->process(*body, current, mode, callback);
    // Kept alive: the document's features live inside it.
    liveRecognizers.Add(std::move(recognizer));
}

inline void TerminateRun(QELDocument** document)
{
    if (document != nullptr && *document != nullptr)
    {
        delete *document;
        *document = nullptr;
    }
    liveRecognizers.DeleteAll();
}
