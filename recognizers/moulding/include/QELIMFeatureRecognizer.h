// Prepares a moulded body for the wall-thickness rules: builds the moulding view module's
// manager on the body, runs its wall-thickness analysis with fixed settings, and hands the
// ribs, the nominal wall thickness and the analysis to the run's process document. They
// belong to this object's view manager, so it stays alive until the run ends.
#pragma once

#include "CaldruneApi.h"
#include "QELIMDocument.h"

#include <IFeatureRecognizerCallback.h>
#include <IMViewManager.h>
#include <VoPublished.h>
#include <atlbase.h>

#include <memory>

class CALDRUNE_API QELIMFeatureRecognizer
{
public:
    // Holds one initialisation of the kernel until destroyed.
    explicit QELIMFeatureRecognizer(const CComPtr<IVortell>& host);
    ~QELIMFeatureRecognizer();
    // A copy would share the view manager that the source deletes.
    QELIMFeatureRecognizer(const QELIMFeatureRecognizer&) = delete;
    QELIMFeatureRecognizer& operator=(const QELIMFeatureRecognizer&) = delete;

    // 0, or -4 without a document. A cancelled run stores no ribs, no nominal thickness and
    // no analysis.
    LONG process(CComPtr<IBody> body, QELIMDocument*& document, LONG mode,
                 IFeatureRecognizerCallback* callback);

    // Runs the analysis; false when the user has cancelled, before it or after it.
    bool ProcessWallThickness();
    // The ribs at the nominal wall thickness.
    void GetRibs(IMViewFeatureList& ribs);
    double GetNominalWallThickness() const { return m_nominalWallThickness; }
    void GetWallThickness(IMViewWallThickness*& analysis) const { analysis = m_analysis; }
    // Whether the view module threw during recognition.
    bool IsFRExceptionErrorGenerated() const { return m_kernelException; }

private:
    bool m_kernelException = false;
    CComPtr<IVortell> m_host;
    std::unique_ptr<IMViewManager> m_viewManager;
    IMViewWallThickness* m_analysis = nullptr;
    double m_nominalWallThickness = 0.0;
    int m_tessellation = 50;
    double m_minEdgeLength = 0.75;
    double m_minFaceArea = 0.0;
    double m_sharpAngleCutOff = 45.0;
};
