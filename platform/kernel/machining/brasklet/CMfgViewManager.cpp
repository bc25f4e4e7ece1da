#include "CMfgViewManager.h"

#include "CMfgAutomaticProcess.h"
#include "CMfgMillTurnProcess.h"
#include "CMfgTurnFeature.h"
#include "FRInitialize.h"
#include "HoleRecordReader.h"
#include "KernelFailure.h"
#include "MIL_MODELER.h"
#include "MachiningRecordReader.h"
#include "RecordsPointer.h"
#include "RunProgress.h"

#include <RememberedCast.h>

#include <atlbase.h>

struct MfgViewState
{
    // The modeller stays with the kernel's modeller layer while a view may use it.
    ~MfgViewState() { MIL_MODELER::mil_modeler.release(modeler); }

    CComPtr<IModeler> modeler;
    CComPtr<IModelDoc> document;
    MfgNotificationFn notify = nullptr;
    CComPtr<IBody> body;
    std::unique_ptr<CMfgFeatureContainer> view;
};

namespace
{
void RequireKernel()
{
    if (FRGetInitializeCount() == 0)
        ThrowKernelError("the machining kernel is not initialised");
}

// The automatic process recognises holes and milled features only when its flags ask for
// them; every process needs the hole controls' consent for partial holes.
RecordSelection SelectionOf(const CMfgProcess& process)
{
    RecordSelection selection;
    if (const auto* automatic = dynamic_cast<const CMfgAutomaticProcess*>(&process))
    {
        selection.holes = automatic->GetHoleFlag() != 0;
        selection.compoundHoles = automatic->GetCompHoleFlag() != 0;
        selection.millingFeatures = automatic->GetMillingFeatFlag() != 0;
    }
    const CMfgHoleControls holes = process.GetControls().GetHoleControls();
    selection.partialHoles = holes.GetRecognisePartialHolesFlag() != 0;
    selection.partialHoleMinWrapAngle = holes.GetPartialHoleMinWrapAngle();
    return selection;
}

// The segment with the modeller's circle through its three points when it is an arc;
// without a modeller, or when the points make no circle, the arc has no curve.
FRProfileSegment WithCurve(const FRProfileSegment& segment, IModeler* modeler)
{
    if (segment.GetCurveType() != FR_CURVE_CIRCULAR_ARC || modeler == nullptr)
        return segment;
    double start[3], middle[3], end[3];
    segment.GetStartPos(start);
    segment.GetIntermediatePos(middle);
    segment.GetEndPos(end);
    CComPtr<ICurve> arc;
    if (FAILED(modeler->CreateArc(start, middle, end, &arc)))
        return segment;
    return FRProfileSegment(FR_CURVE_CIRCULAR_ARC, FRPosition(start), FRPosition(end),
                            FRPosition(middle), arc);
}
} // namespace

CMfgViewManager::CMfgViewManager() : m_state(std::make_shared<MfgViewState>()) {}

CMfgViewManager::CMfgViewManager(const CMfgViewManager& other) = default;

CMfgViewManager& CMfgViewManager::operator=(const CMfgViewManager& other) = default;

CMfgViewManager::~CMfgViewManager() = default;

// The records hold every measure recognition gives; the modeller makes the circles of the
// turned profiles' arcs and the solids that the modeller layer sweeps.
void CMfgViewManager::RegisterModeller(IModeler* modeler)
{
    MIL_MODELER::mil_modeler.release(m_state->modeler);
    m_state->modeler = modeler;
    MIL_MODELER::mil_modeler.init(modeler);
}

void CMfgViewManager::RegisterModelDoc(IModelDoc* document)
{
    m_state->document = document;
}

void CMfgViewManager::MfgRegisterNotification(MfgNotificationFn notify)
{
    m_state->notify = notify;
}

bool CMfgViewManager::Initialize(IBody* body)
{
    if (body == nullptr)
        return false;
    RequireKernel();
    m_state->body = body;
    m_state->view = std::make_unique<CMfgFeatureContainer>();
    return true;
}

bool CMfgViewManager::RunProcess(CMfgProcess* process)
{
    RequireKernel();
    if (!m_state->view)
        ThrowKernelError("the manufacturing view is not initialised on a body");
    if (process == nullptr)
        ThrowKernelError("no process to run");
    m_state->view->Replace({}, {});

    auto* millTurn = dynamic_cast<CMfgMillTurnProcess*>(process);
    const RecordSection section = millTurn ? RecordSection::MillTurn : RecordSection::Automatic;
    const RecordSelection selection = SelectionOf(*process);
    RunProgress progress(m_state->notify);
    FeatureBatch batch;
    decltype(CMfgMillTurnProcess::m_profiles) profiles;

    // False as soon as the notification function stops the run.
    const auto recognise = [&]
    {
        // Stage 1: find the body's records.
        if (!progress.begin(1))
            return false;
        const MachiningRecordReader reader(
            m_state->body, MachiningRecordsPointer(m_state->document, m_state->body));
        // A mill-turn run recognises only within its regions.
        const bool hasRegions = millTurn == nullptr || millTurn->GetRegionCount() > 0;
        const std::size_t count = hasRegions ? reader.featureCount(section) : 0;
        if (!progress.finish())
            return false;

        // Stage 2: recognise the features.
        if (!progress.begin(2))
            return false;
        batch.features.reserve(count);
        batch.owned.reserve(count);
        if (hasRegions &&
            !reader.readFeatures(section, selection, batch,
                                 [&](std::size_t read) { return progress.step(read, count); }))
            return false;
        HoleRecordReader::LinkRelations(batch);
        if (!progress.finish())
            return false;

        // Stage 3: the turned profiles of the faces.
        if (!progress.begin(3))
            return false;
        const std::size_t profileCount = millTurn ? reader.profileCount() : 0;
        const auto take = [&](const ProfileRecord& profile, std::size_t i)
        {
            if (!profiles
                     .try_emplace(profile.face.p,
                                  CMfgMillTurnProcess::FaceProfile{
                                      profile.face, WithCurve(profile.segment, m_state->modeler)})
                     .second)
                reader.failProfile(i, "a second profile of the same face");
            return progress.step(i + 1, profileCount);
        };
        if (millTurn && !reader.readProfiles(take))
            return false;
        return progress.finish();
    };
    const bool completed = recognise();

    // A turn feature's profile is the segments of its faces, in the order of its faces. Only a
    // mill-turn run reads profiles: without any, the features are not looked through.
    frkernel::RememberedCast<CMfgTurnFeature> turnCast;
    for (CMfgObject* object : batch.owned.objects())
    {
        if (profiles.empty())
            break;
        CMfgTurnFeature* turn = turnCast(object);
        if (turn == nullptr)
            continue;
        FRFaceList faces;
        turn->GetFaceList(faces);
        for (int i = 0; i < faces.GetCount(); ++i)
        {
            const auto found = profiles.find(faces.GetAt(i));
            if (found != profiles.end())
                turn->m_profile.push_back(found->second.segment);
        }
    }

    // Like a kernel stopped midway, a stopped run keeps what it recognised before the stop.
    m_state->view->Replace(std::move(batch.owned), std::move(batch.features));
    if (millTurn)
        millTurn->m_profiles = std::move(profiles);
    return completed;
}

CMfgFeatureContainer* CMfgViewManager::GetMfgView() const
{
    return m_state->view.get();
}

void CMfgViewManager::Terminate()
{
    m_state->view.reset();
    m_state->body.Release();
}
