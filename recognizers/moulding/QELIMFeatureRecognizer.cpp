/*
 * Measures the wall thickness of one body and derives its ribs from the result, then stores both
 * in the document. The kernel stays initialised from constructor to destructor, and the view
 * manager made by process lives on after the call because the document keeps pointers into it.
 * Ribs are asked for only after the analysis, since the nominal thickness handed to its run is
 * also their input.
 */
#include "QELIMFeatureRecognizer.h"

#include <FRInitialize.h>
#include <MIL_MODELER.h>
#include <MOD_BODY.h>
#include <RecognitionAbort.h>
#include <RecognizerProgressRelay.h>

#include <new>

namespace
{
// The analysis reports once per body, as this step of the caller's progress.
constexpr int kAnalysisStep = 13;
int progressStep = 0;

constexpr int kTessellation = 50;
constexpr double kMinEdgeLength = 0.75;
constexpr double kMinFaceArea = 0.0;
constexpr double kSharpAngleCutOff = 45.0;
} // namespace

QELIMFeatureRecognizer::QELIMFeatureRecognizer(const CComPtr<IVortell>& host) : m_host(host)
{
    recognitionAborted = false;
    FRInitialize();
    CComPtr<IModeler> modeler;
    if (host)
        host->GetGeometryEngine(&modeler);
    MIL_MODELER::mil_modeler.init(modeler);
}

QELIMFeatureRecognizer::~QELIMFeatureRecognizer()
{
    // The manager owns the analysis and the ribs.
    m_viewManager.reset();
    m_analysis = nullptr;
    // Follows the manager's reset, so that the manager goes while the kernel is still initialised.
    FRUnInitialize();
}

LONG QELIMFeatureRecognizer::process(CComPtr<IBody> body, QELIMDocument*& document, LONG,
                                     IFeatureRecognizerCallback* callback)
{
    const RecognizerProgressRelay::Scope relay(callback);
    progressStep = 0;
    const MOD_BODY modBody(body);
    if (modBody.isNULL())
        return 0;
    MODENT_LIST bodies;
    bodies.add(modBody.data());
    // Tested after the body, so a null body gives 0 even when the document is null too.
    if (document == nullptr)
        return -4;
    try
    {
        m_viewManager.reset(new (std::nothrow) IMViewManager("", bodies, m_host));
        if (!m_viewManager)
            return 0;
        const bool completed = ProcessWallThickness();
        IMViewFeatureList ribs;
        // A cancelled run stores nothing, whatever the analysis gives.
        if (completed)
            GetRibs(ribs);
        IMViewWallThickness* analysis = completed ? m_analysis : nullptr;
        // A cancelled run reaches these setters too: an empty list, 0.0 and null replace what the
        // document held before.
        document->SetRibs(ribs);
        document->SetNominalWallThickness(completed ? m_nominalWallThickness : 0.0);
        document->SetWallThickness(analysis);
    }
    catch (...)
    {
        // The caller still gets 0, so this flag is the only trace of the failure. An exception
        // from the analysis or the rib search leaves the document as it was.
        m_kernelException = true;
    }
    return 0;
}

bool QELIMFeatureRecognizer::ProcessWallThickness()
{
    if (RecognizerProgressRelay::IsCancelled())
        return false;
    m_tessellation = kTessellation;
    m_minEdgeLength = kMinEdgeLength;
    m_minFaceArea = kMinFaceArea;
    m_sharpAngleCutOff = kSharpAngleCutOff;
    if (m_viewManager)
    {
        m_analysis = m_viewManager->GetWallThickness();
        m_analysis->SetMinEdgeLength(m_minEdgeLength);
        m_analysis->SetMinFaceArea(m_minFaceArea);
        m_analysis->SetSharpAngleCutOff(m_sharpAngleCutOff);
        m_analysis->Tessellate(m_tessellation);
        m_analysis->Run(IMVIEW_NORMAL_RAYS, m_nominalWallThickness);
    }
    // progressStep starts at 0 for each body, so the one report made here passes 13.
    progressStep += kAnalysisStep;
    RecognizerProgressRelay::Report(progressStep);
    // Asked again because the user may have cancelled since the check at the top; the finished
    // analysis is then dropped.
    return !RecognizerProgressRelay::IsCancelled();
}

void QELIMFeatureRecognizer::GetRibs(IMViewFeatureList& ribs)
{
    if (m_viewManager)
        m_viewManager->GetRibList(m_nominalWallThickness, ribs);
}
