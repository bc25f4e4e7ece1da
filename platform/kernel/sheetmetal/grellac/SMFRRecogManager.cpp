/*
 * Runs sheet-metal recognition on one body and keeps the result. RecognizeFeatures reads the
 * body's records in three stages, filters them by the types SetClueFaces switched off, links the
 * features and then takes them over. The manager owns the features; callers of
 * GetRecognizedFeatures receive plain pointers that last until the next run or Terminate. Types
 * must therefore be switched off before the run they should affect.
 */
#include "SMFRRecogManager.h"

#include "RecognitionProgress.h"
#include "SheetGeometry.h"
#include "SheetMetalRecordReader.h"

#include <FRInitialize.h>
#include <FRKernelError.h>

inline namespace FR_KERNEL_FAMILY
{
SMFRRecogManager::SMFRRecogManager(const MOD_BODY& body, const MOD_FACE& baseFace)
    : m_body(body), m_baseFace(baseFace)
{
}

SMFRRecogManager::~SMFRRecogManager() = default;

FROutcome SMFRRecogManager::SetGenerateRecreationInfoFlag(int)
{
    return FROutcome::Success();
}

FROutcome SMFRRecogManager::ComputeThickness(const MOD_FACE& baseFace, MODENT_LIST& oppositeFaces,
                                             double& thickness)
{
    if (baseFace.isNULL())
        return FROutcome::Failure("no base face");
    const auto opposite = FindOppositeFaces(m_body, baseFace);
    if (!opposite)
        return FROutcome::Failure("no planar face of the body lies opposite the base face");
    // The faces are added to whatever the caller's list already holds, and on a failure both
    // outputs stay untouched.
    for (const MOD_FACE& face : opposite->faces)
        oppositeFaces.add(face.data());
    thickness = opposite->distance;
    return FROutcome::Success();
}

FROutcome SMFRRecogManager::SetClueFaces(int type, int flag, const MODENT_LIST& clueFaces)
{
    if (clueFaces.count() != 0)
        return FROutcome::Failure("clue faces are not supported");
    if (flag != 0 && flag != 1)
        return FROutcome::Failure("the flag must be 0 or 1");
    // A type without an entry here counts as allowed, so only a flag of 0 leaves features out; a
    // later call for the same type replaces the earlier one.
    m_typeAllowed[type] = flag == 1;
    return FROutcome::Success();
}

FROutcome SMFRRecogManager::SetToleranceForHemFlange(double tolerance)
{
    return tolerance >= 0.0 ? FROutcome::Success()
                            : FROutcome::Failure("the tolerance must not be negative");
}

FROutcome SMFRRecogManager::SetFlagToIgnoreTearDropHemFlangeGap(int)
{
    return FROutcome::Success();
}

FROutcome SMFRRecogManager::RecognizeFeatures(double thickness)
{
    // Written as a negated comparison so that a NaN thickness is refused as well.
    if (!(thickness > 0.0))
        return FROutcome::Failure("the thickness must be above 0");
    if (FRGetInitializeCount() == 0)
        FRThrowKernelError("the sheet-metal kernel is not initialised");
    // Both lists go together, because m_features points into what m_owned holds. They are refilled
    // only after the stages end, so a record fault that throws leaves them empty.
    m_features.clear();
    m_owned.clear();
    if (m_body.isNULL())
        return FROutcome::Failure("no body");

    RecognitionProgress progress(RegisteredNotification());
    std::vector<std::unique_ptr<SMFRFeature>> made;
    std::vector<SMFRFeature*> features;
    // False as soon as the notification function stops the run.
    const auto recognise = [&]
    {
        // Stage 1: find the body's records.
        if (!progress.begin(1))
            return false;
        const SheetMetalRecordReader reader(m_body.data());
        const std::size_t count = reader.featureCount();
        if (!progress.finish())
            return false;

        // Stage 2: make the features, leaving out the types not let in.
        if (!progress.begin(2))
            return false;
        for (std::size_t i = 0; i < count; ++i)
        {
            std::unique_ptr<SMFRFeature> feature = reader.readFeature(i);
            const auto allowed =
                feature ? m_typeAllowed.find(feature->GetType()) : m_typeAllowed.end();
            const bool left = allowed != m_typeAllowed.end() && !allowed->second;
            // A feature left out still takes a slot, since links find features by record index.
            // With the records hole, null, bend and bends switched off, features holds hole, null,
            // null, while made holds hole, null: a null record stays visible in the result, a
            // left-out one does not.
            features.push_back(left ? nullptr : feature.get());
            if (!left)
                made.push_back(std::move(feature));
            if (!progress.step(i + 1, count))
                return false;
        }
        if (!progress.finish())
            return false;

        // Stage 3: link each feature to its supports and the features it carries.
        if (!progress.begin(3))
            return false;
        for (std::size_t i = 0; i < count; ++i)
        {
            reader.linkFeature(i, features);
            if (!progress.step(i + 1, count))
                return false;
        }
        return progress.finish();
    };
    // The answer is not needed, as a stop is no failure. A stop in stage 2 leaves the features
    // made so far without links; moving their owners below does not move the features, so links
    // already made stay valid.
    recognise();

    // Like a kernel stopped midway, a stopped run keeps what it recognised before the stop.
    for (auto& feature : made)
    {
        if (feature)
        {
            m_features.push_back(feature.get());
            m_owned.push_back(std::move(feature));
        }
        else
            m_features.push_back(nullptr);
    }
    return FROutcome::Success();
}

FROutcome SMFRRecogManager::GetRecognizedFeatures(SMFRFeatureList& features) const
{
    for (SMFRFeature* feature : m_features)
        features.Add(feature);
    return FROutcome::Success();
}

FROutcome SMFRRecogManager::Terminate(const MOD_BODY& body)
{
    // A null body is accepted and ends this manager's own run.
    if (!body.isNULL() && !(body == m_body))
        return FROutcome::Failure("the manager does not recognise that body");
    m_features.clear();
    m_owned.clear();
    return FROutcome::Success();
}
} // namespace FR_KERNEL_FAMILY
