// Recognises the sheet-metal features of one body, starting from its base face, and owns
// them until it is terminated or deleted.
//
// Order of use: ComputeThickness, the controls (SetClueFaces and the hem settings),
// RecognizeFeatures, GetRecognizedFeatures; Terminate ends the recognition. Recognition reads
// the records that the part file keeps for the body (docs/part-file.md); the thickness and
// every measure of a feature come from the host's geometry. The kernel must be initialised
// (FRInitialize) while features are recognised.
#pragma once

#include "FROutcome.h"
#include "SMFRFeature.h"

#include <MODENT_LIST.h>
#include <MOD_BODY.h>
#include <MOD_FACE.h>

#include <map>
#include <memory>
#include <vector>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API SMFRRecogManager
{
public:
    SMFRRecogManager(const MOD_BODY& body, const MOD_FACE& baseFace);
    ~SMFRRecogManager();
    SMFRRecogManager(const SMFRRecogManager&) = delete;
    SMFRRecogManager& operator=(const SMFRRecogManager&) = delete;

    // Whether recognition keeps what a rebuild of each feature would need; the stand-in
    // rebuilds nothing, so the flag changes nothing.
    FROutcome SetGenerateRecreationInfoFlag(int flag);

    // The sheet's thickness at the base face: the distance to the nearest planar face of the
    // body that faces the other way, parallel to the base face and behind it. Appends those
    // opposite faces (IFace) at that distance. Fails for a base face that is not planar or
    // has no such face.
    FROutcome ComputeThickness(const MOD_FACE& baseFace, MODENT_LIST& oppositeFaces,
                               double& thickness);

    // flag 0 leaves the features of the type out of recognition, 1 lets them in (all types
    // are let in until told otherwise). The clue faces would narrow recognition to features
    // that hold them; the stand-in takes none, so the list must be empty.
    FROutcome SetClueFaces(int type, int flag, const MODENT_LIST& clueFaces);
    // The gap below which a hem counts as closed, and whether a tear-drop hem's gap is
    // ignored: the records say what each hem is, so neither changes what is recognised.
    FROutcome SetToleranceForHemFlange(double tolerance);
    FROutcome SetFlagToIgnoreTearDropHemFlangeGap(int flag);

    // Recognises the body's features, replacing those of an earlier run; the thickness must
    // be above 0. When the notification function stops the run the outcome is still a
    // success and the manager keeps what was recognised before the stop. Throws FRKernelError
    // when the kernel is not initialised or the body's records cannot be read (the manager
    // then holds no features).
    FROutcome RecognizeFeatures(double thickness);
    // Appends the recognised features in record order.
    FROutcome GetRecognizedFeatures(SMFRFeatureList& features) const;

    // Ends the recognition of the body (a null body: of every body): deletes the features.
    // Fails for a body the manager does not recognise.
    FROutcome Terminate(const MOD_BODY& body);

private:
    MOD_BODY m_body;
    MOD_FACE m_baseFace;
    std::map<int, bool> m_typeAllowed;
    std::vector<std::unique_ptr<SMFRFeature>> m_owned;
    std::vector<SMFRFeature*> m_features; // in record order; a null record stays null
};
} // namespace FR_KERNEL_FAMILY
