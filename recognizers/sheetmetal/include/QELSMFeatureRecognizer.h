// Recognises the sheet-metal features of one solid body with the sheet-metal kernel: finds
// the body's base face, has the kernel's recognition manager compute the sheet thickness
// there and recognise the features, and stores both in the run's process document. The
// features live in this object's manager, so it stays alive until the run ends.
#pragma once

#include "OmbrithApi.h"
#include "QELSMDocument.h"

#include <IFeatureRecognizerCallback.h>
#include <SMFRCallBack.h>
#include <SMFRRecogManager.h>
#include <VoPublished.h>
#include <atlbase.h>

#include <memory>

class OMBRITH_API QELSMFeatureRecognizer
{
public:
    // Holds one initialisation of the kernel until destroyed.
    explicit QELSMFeatureRecognizer(const CComPtr<IVortell>& host);
    ~QELSMFeatureRecognizer();
    // A copy would share the manager that the source deletes.
    QELSMFeatureRecognizer(const QELSMFeatureRecognizer&) = delete;
    QELSMFeatureRecognizer& operator=(const QELSMFeatureRecognizer&) = delete;

    // Always 0: a body that cannot be recognised, or a cancelled recognition, adds nothing.
    LONG process(CComPtr<IBody> body, QELSMDocument*& document, LONG mode,
                 IFeatureRecognizerCallback* callback);

    // Computes the thickness and recognises the features from the base face, storing them in
    // the document; the number recognised, 0 on any failure.
    int FindSeetMetalFeatures(SMFRFeatureList& features, IFace* baseFace, QELSMDocument*& document);
    // The recognition controls: which feature types the kernel recognises, and its hems.
    void SetSheetMetalControls();
    // The kernel's run notification: 0 stops the run (the user cancelled).
    static unsigned char smfrCallback(SMFRCallBack notification);
    // Whether a kernel call threw during recognition.
    bool IsFRExceptionErrorGenerated() const { return m_kernelException; }

private:
    void DropManager();

    double m_thickness = 0.0;
    bool m_kernelException = false;
    std::unique_ptr<SMFRRecogManager> m_manager;
    CComPtr<IVortell> m_host;
};
