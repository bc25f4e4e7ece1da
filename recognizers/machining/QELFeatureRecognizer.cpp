/*
 * Recognises the milling or mill-turn features of one body and files them in the document. The
 * process method prepares the kernel view and picks a search by mode; the search fills one feature
 * list, which AddMillFeatures then hands to the document. During a kernel run, frCallback passes
 * progress to the relay and turns a cancel into the module's abort flag. That flag is read after
 * the run, before results are written, so a cancelled body adds nothing.
 */
#include "QELFeatureRecognizer.h"

#include "TurningAxisFinder.h"

#include <CMfgAutomaticProcess.h>
#include <CMfgMillTurnProcess.h>
#include <CMfgTurnBlockFeature.h>
#include <FRInitialize.h>
#include <FRProfileSegment.h>
#include <MOD_BODY.h>
#include <MOD_FACE.h>
#include <MachiningFeatureTypes.h>
#include <RecognitionAbort.h>
#include <RecognizerProgressRelay.h>
#include <RememberedCast.h>

#include <algorithm>

namespace
{
// Just below 45 degrees, so that a partial hole wrapping 45 degrees is recognised.
constexpr double kPartialHoleMinWrapAngle = 0.7853981625;

// Runs a process on the view and collects what it found. A kernel failure
// leaves the list with whatever was collected.
void RunAndCollect(CMfgViewManager& manager, CMfgProcess& process, CMfgList<CMfgObject*>& features)
{
    try
    {
        manager.RunProcess(&process);
        if (CMfgFeatureContainer* view = manager.GetMfgView())
            view->GetAllFeatures(features);
    }
    catch (...)
    {
    }
}

// A feature whose type is not exempt with a toroidal face.
bool HasTorusFace(const CMfgFeature* feature)
{
    // Null gives false here, so a caller that keeps features without a torus must test for null
    // itself, as AddMillFeatures does.
    if (feature == nullptr || IsTorusExempt(feature->GetType()))
        return false;
    return std::ranges::any_of(feature->faces(), [](IFace* face)
                               { return MOD_FACE(face).geometry().type() == MIL_SURF_TORUS; });
}
} // namespace

// Clears the abort flag so that a cancel on an earlier body does not discard this one's results.
// Without a modeller from the host, the registrations are skipped and no error is raised.
QELFeatureRecognizer::QELFeatureRecognizer(const CComPtr<IVortell>& host)
{
    FRInitialize();
    recognitionAborted = false;
    CComPtr<IModeler> modeler;
    if (host && SUCCEEDED(host->GetGeometryEngine(&modeler)) && modeler)
    {
        RegisterModeller(modeler);
        MfgRegisterNotification(&QELFeatureRecognizer::frCallback);
    }
}

// Terminate runs only if process got through Initialize. Its exceptions are swallowed because one
// that left a destructor would end the program. FRUnInitialize pairs with the constructor's
// FRInitialize, so it runs in either case and comes last.
QELFeatureRecognizer::~QELFeatureRecognizer()
{
    if (m_viewInitialised)
    {
        try
        {
            Terminate();
        }
        catch (...)
        {
        }
    }
    FRUnInitialize();
}

// Returns -1 only when a cancelled run had found features. Success, a missing input, an unknown
// mode and a cancelled run that found nothing all return 0. The document must already exist.
LONG QELFeatureRecognizer::process(CComPtr<IBody> body, QELMTDocument*& document, LONG mode,
                                   IFeatureRecognizerCallback* callback)
{
    // Must be in place before a kernel run starts: frCallback receives no callback of its own and
    // reaches this one through the relay.
    const RecognizerProgressRelay::Scope relay(callback);
    if (!body || document == nullptr)
        return 0;
    CComPtr<IModelDoc2> part = document->getVODoc();
    if (!part)
        return 0;
    CComQIPtr<IModelDoc> modelDoc(part);
    if (!modelDoc)
        return 0;
    RegisterModelDoc(modelDoc);
    CComQIPtr<IBody> viewBody(body);
    if (!viewBody)
        return 0;
    Initialize(viewBody);
    // Set only after Initialize returns, so that if it throws, the destructor does not call
    // Terminate.
    m_viewInitialised = 1;

    CMfgList<CMfgObject*> features;
    int count = 0;
    switch (mode)
    {
    case 0:
        count = FindMillFeatures(features);
        break;
    case 1:
    case 2:
    {
        CComQIPtr<IBody> turnBody(body);
        count = FindMillTurnFeatures(turnBody, features, document);
        // Only -1, no turning axis, falls back to milling; a result of 0 stands. The list is still
        // empty at this point, because the mill-turn search gives up before it collects anything.
        if (count == -1)
            count = FindMillFeatures(features);
        break;
    }
    default:
        return 0;
    }
    // Features that a stopped run left in the view do not reach the document.
    if (count > 0)
    {
        if (recognitionAborted)
            return -1;
        AddMillFeatures(document, features);
    }
    return 0;
}

int QELFeatureRecognizer::FindMillFeatures(CMfgList<CMfgObject*>& features)
{
    CMfgAutomaticProcess process;
    process.SetMillingFeatFlag(m_millingFeatures);
    process.SetHoleFlag(m_holes);
    process.SetCompHoleFlag(m_compoundHoles);
    process.SetFilletedPocketFlag(m_filletedPockets);
    CMfgControls controls;
    GetMillControls(controls);
    process.SetControls(controls);
    RunAndCollect(*this, process, features);
    return features.GetCount();
}

// Returns -1 when the body has no turning axis, 0 when it has no mill-turn region, and otherwise
// the length of the list, which includes the features taken out of turn blocks.
int QELFeatureRecognizer::FindMillTurnFeatures(CComPtr<IBody> body, CMfgList<CMfgObject*>& features,
                                               QELMTDocument* document)
{
    CMfgMillTurnProcess process;
    CComQIPtr<IBody> turnBody(body);
    if (!turnBody)
        return 0;
    MOD_BODY modBody(turnBody);
    const TurningAxisFinder finder(modBody);
    const FRUnitVector direction = finder.GetDirection();
    const FRPosition position = finder.GetPosition();
    if (direction.is_zero())
        return -1;

    double axisDirection[3];
    double axisPosition[3];
    direction.get(axisDirection);
    position.get(axisPosition);
    CMfgList<CMfgMillTurnRegion*> regions;
    process.RecognizeMillTurnRegion(turnBody, axisDirection, axisPosition, regions);
    if (regions.GetCount() < 1)
        return 0;
    // The regions and controls have to be on the process before it runs.
    process.SetRegionList(regions);
    CMfgControls controls;
    GetMfgViewControls(controls);
    controls.SetFastRecognitionOption(1);
    process.SetControls(controls);
    RunAndCollect(*this, process, features);
    // Comes before the profile loop so that features inside turn blocks get their face profiles
    // too.
    CollectConstituentTurnFeats(features);
    // A stopped run leaves the document as it was, profiles included.
    if (recognitionAborted)
        return features.GetCount();

    frkernel::RememberedCast<const CMfgFeature> cast;
    for (int i = 0; i < features.GetCount(); ++i)
    {
        const CMfgFeature* feature = cast(features.GetAt(i)->value);
        if (feature == nullptr || !HasTurnProfiles(feature->GetType()))
            continue;
        FRFaceList faces;
        feature->GetFaceList(faces);
        for (int f = 0; f < faces.GetCount(); ++f)
        {
            IFace* face = faces.GetAt(f);
            if (face == nullptr)
                continue;
            FRProfileSegment segment;
            // The profiles come from the local process object, so they are read here, before it
            // goes out of scope. The document copies the segment, which lets a local be passed.
            process.GetPathProfile(face, segment);
            document->addFaceProfile(FRFACEREF(face), &segment);
        }
    }
    return features.GetCount();
}

// Leaves out features with a toroidal face unless their type is exempt. The document receives the
// pointer, not a copy, so the feature has to outlive its use there.
void QELFeatureRecognizer::AddMillFeatures(QELMTDocument* document, CMfgList<CMfgObject*>& features)
{
    frkernel::RememberedCast<const CMfgFeature> cast;
    for (int i = 0; i < features.GetCount(); ++i)
    {
        const CMfgFeature* feature = cast(features.GetAt(i)->value);
        if (feature != nullptr && !HasTorusFace(feature))
            document->addMillFeature(feature->GetType(), feature);
    }
}

void QELFeatureRecognizer::CollectConstituentTurnFeats(CMfgList<CMfgObject*>& features)
{
    // The count is taken before anything is appended, so the loop does not visit the new entries
    // and a block within a block is not opened. With 3 entries, one of them a block of 4, the list
    // ends at 7 after 3 passes; the block itself stays in.
    const int count = features.GetCount();
    for (int i = 0; i < count; ++i)
    {
        CMfgObject* object = features.GetAt(i)->value;
        if (object == nullptr || object->GetType() != MfgTurnBlock)
            continue;
        const auto* block = dynamic_cast<const CMfgTurnBlockFeature*>(object);
        if (block == nullptr)
            continue;
        CMfgList<CMfgObject*> blockFeatures;
        block->GetBlockFeatures(blockFeatures);
        for (int b = 0; b < blockFeatures.GetCount(); ++b)
        {
            if (CMfgObject* member = blockFeatures.GetAt(b)->value)
                features.AddTail(member);
        }
    }
}

void QELFeatureRecognizer::GetMillControls(CMfgControls& controls)
{
    controls.SetIsolatedFilletAngle(135.0);
    // The pocket and hole controls are changed as local objects and take effect through the
    // setters, so each Set call must follow its changes.
    CMfgPocketControls pocket = controls.GetPocketControls();
    pocket.SetRecognizeBaseBodyFlag(0);
    pocket.SetAllowOpenSlotsWithIslands(1);
    pocket.SetAllowGenericProtrusions(1);
    controls.SetPocketControls(pocket);
    controls.SetBodySenseControls(CMfgBodySenseControls());
    controls.SetRecognizeFilletsOption(1);
    CMfgHoleControls holes = controls.GetHoleControls();
    holes.SetRecognisePartialHolesFlag(1);
    holes.SetPartialHoleMinWrapAngle(kPartialHoleMinWrapAngle);
    holes.SetCombineDisconnectedHolesFlag(1);
    holes.SetCombineMatchingCoaxialHolesFlag(1);
    holes.SetGenerateFilletInfoFlag(1);
    holes.SetCoaxialHolesAcrossLayersFlag(1);
    holes.SetCombineSpltHolesFlag(1);
    controls.SetHoleControls(holes);
}

// Unlike GetMillControls, this starts from fresh hole controls, so hole settings already in the
// argument are replaced. Turn features are grouped in blocks here, which is why
// CollectConstituentTurnFeats has to unpack them.
void QELFeatureRecognizer::GetMfgViewControls(CMfgControls& controls)
{
    CMfgTurnFeatureControls turn;
    turn.SetGroupTurnFeaturesInBlocks(1);
    turn.SetGrooveMaxBaseWidthCheck(0.0);
    turn.SetGrooveMaxBaseWidthIDCheck(0.0);
    turn.SetGrooveMaxBaseWidthODCheck(0.0);
    turn.SetFaceGrooveMaxBaseWidthCheck(0.0);
    controls.SetTurnControls(turn);
    CMfgHoleControls holes;
    holes.SetRecogniseSphericalHolesFlag(0);
    holes.SetRecognisePartialHolesFlag(1);
    holes.SetPartialHoleMinWrapAngle(kPartialHoleMinWrapAngle);
    controls.SetHoleControls(holes);
}

bool QELFeatureRecognizer::isTorus(const CMfgFeature* feature)
{
    return HasTorusFace(feature);
}

// Returns 0 when the caller has cancelled, else 1. Cancellation is looked at only on notifications
// with progress, and before reporting, so a cancelled caller gets no further percentage from that
// notification.
unsigned char QELFeatureRecognizer::frCallback(CMfgCallBack notification)
{
    if (!notification.HasProgressInfo())
        return 1;
    const double percentage = notification.GetProgressPercentage();
    if (RecognizerProgressRelay::IsCancelled())
    {
        recognitionAborted = true;
        return 0;
    }
    // The cast drops the fraction: 99.9 is reported as 99 and does not close the stage.
    RecognizerProgressRelay::Report(static_cast<int>(percentage));
    return 1;
}
