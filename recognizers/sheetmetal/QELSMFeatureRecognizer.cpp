/*
 * Drives the sheet-metal kernel over a body: the constructor initialises it and registers the
 * notification, process finds the base face and creates the manager, and FindSeetMetalFeatures
 * computes, recognises and stores. A cancellation arrives through smfrCallback while the kernel
 * works and is passed on in the shared flag recognitionAborted.
 */
#include "QELSMFeatureRecognizer.h"

#include <FRInitialize.h>
#include <FindBaseFace.h>
#include <MIL_MODELER.h>
#include <RecognitionAbort.h>
#include <RecognizerProgressRelay.h>

#include <new>

namespace
{
// The gap below which the kernel calls a hem closed.
constexpr double kHemFlangeTolerance = 1e-4;

// Recognised: holes, countersunk and counterbore holes, walls, cut-outs, the four hems and
// edge flanges. Not recognised: louvers and lances.
constexpr SMFRFeatureType kRecognisedTypes[] = {
    SMFR_HOLE,          SMFR_COUNTERSUNK_HOLE, SMFR_COUNTERBORE_HOLE, SMFR_WALL,
    SMFR_CUTOUT,        SMFR_OPEN_HEM,         SMFR_CLOSED_HEM,       SMFR_ROLL_HEM,
    SMFR_TEAR_DROP_HEM, SMFR_EDGE_FLANGE};
constexpr SMFRFeatureType kIgnoredTypes[] = {SMFR_LOUVER, SMFR_LANCE};
} // namespace

QELSMFeatureRecognizer::QELSMFeatureRecognizer(const CComPtr<IVortell>& host) : m_host(host)
{
    // The flag is not a member, so a cancellation seen by an earlier recognizer would still be
    // set. It is cleared here and not in process.
    recognitionAborted = false;
    FRInitialize();
    smfr_register_notifications(&QELSMFeatureRecognizer::smfrCallback);
    CComPtr<IModeler> modeler;
    if (host)
        host->GetGeometryEngine(&modeler);
    MIL_MODELER::mil_modeler.init(modeler);
}

QELSMFeatureRecognizer::~QELSMFeatureRecognizer()
{
    // The manager has to go first: left to the member's own destruction, it would be deleted after
    // the kernel was uninitialised.
    DropManager();
    FRUnInitialize();
}

void QELSMFeatureRecognizer::DropManager()
{
    if (!m_manager)
        return;
    // The destructor runs this, and an exception leaving a destructor ends the program. Whatever
    // Terminate throws is dropped, and the manager is deleted all the same.
    try
    {
        m_manager->Terminate(MOD_BODY());
    }
    catch (...)
    {
    }
    m_manager.reset();
}

LONG QELSMFeatureRecognizer::process(CComPtr<IBody> body, QELSMDocument*& document, LONG,
                                     IFeatureRecognizerCallback* callback)
{
    // smfrCallback is static and is given no object, so it reaches the caller's callback through
    // this relay.
    const RecognizerProgressRelay::Scope relay(callback);
    const MOD_BODY modBody(body);
    if (modBody.isNULL())
        return 0;
    const MOD_FACE baseFace = FindBaseFace(MILBody(modBody));
    if (baseFace.isNULL())
        return 0;
    // reset deletes the manager of an earlier call together with its features, so do not reuse a
    // recognizer while a document still refers to them. A failed allocation gives null and ends in
    // an empty result.
    m_manager.reset(new (std::nothrow) SMFRRecogManager(modBody, baseFace));
    if (!m_manager)
        return 0;
    m_manager->SetGenerateRecreationInfoFlag(1);
    SMFRFeatureList features;
    FindSeetMetalFeatures(features, baseFace.data(), document);
    return 0;
}

int QELSMFeatureRecognizer::FindSeetMetalFeatures(SMFRFeatureList& features, IFace* baseFace,
                                                  QELSMDocument*& document)
{
    if (baseFace == nullptr || !m_manager)
        return 0;
    int count = 0;
    try
    {
        MODENT_LIST oppositeFaces;
        // The thickness comes first because RecognizeFeatures takes it as its argument. The
        // opposite faces are filled in for the call and not used afterwards.
        if (!m_manager->ComputeThickness(MOD_FACE(baseFace), oppositeFaces, m_thickness).ok())
            return 0;
        SetSheetMetalControls();
        if (!m_manager->RecognizeFeatures(m_thickness).ok())
            return 0;
        // A cancelled recognition adds nothing.
        if (!recognitionAborted && !m_manager->GetRecognizedFeatures(features).ok())
            return 0;
        count = features.GetCount();
    }
    catch (...)
    {
        m_kernelException = true;
    }
    // When a kernel call throws, count still has its starting 0 and the document is left alone.
    if (count != 0 && document != nullptr)
        document->SetParams(features, m_thickness, baseFace);
    // The features of a manager that failed midway are not trusted.
    if (m_kernelException)
        DropManager();
    return count;
}

void QELSMFeatureRecognizer::SetSheetMetalControls()
{
    const MODENT_LIST noClueFaces;
    for (SMFRFeatureType type : kRecognisedTypes)
        m_manager->SetClueFaces(type, 1, noClueFaces);
    for (SMFRFeatureType type : kIgnoredTypes)
        m_manager->SetClueFaces(type, 0, noClueFaces);
    m_manager->SetToleranceForHemFlange(kHemFlangeTolerance);
    m_manager->SetFlagToIgnoreTearDropHemFlangeGap(1);
}

unsigned char QELSMFeatureRecognizer::smfrCallback(SMFRCallBack notification)
{
    if (RecognizerProgressRelay::IsCancelled())
    {
        // Set before the 0 goes back, so that FindSeetMetalFeatures can tell a cancelled run from
        // a finished one even if RecognizeFeatures reports ok.
        recognitionAborted = true;
        return 0;
    }
    RecognizerProgressRelay::Report(notification.GetPercentage());
    return 1;
}
