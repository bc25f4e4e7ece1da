// A tolerance of an open part's tolerance scheme. It answers IVoSchemeTolerance and the
// one interface of its kind; a size tolerance also answers the interface of what it sizes.
#pragma once

#include "MarkupObject.h"

namespace vortell
{
// One class serves every kind of tolerance and keeps no values itself; the scheme entry at its
// index decides what it is. The zones with a single width share one GetWidth. A new kind needs its
// interface both as a base and in the map, with the matching condition.
class VoSchemeTolerance : public MarkupObject,
                          public IVoSchemeTolerance,
                          public IVoSizeLimits,
                          public IVoSizedChamfer,
                          public IVoSizedCone,
                          public IVoSizedCountersink,
                          public IVoSizedAngle,
                          public IVoPositionZone,
                          public IVoSurfaceProfileZone,
                          public IVoLineProfileZone,
                          public IVoFlatnessZone,
                          public IVoStraightnessZone,
                          public IVoRoundnessZone,
                          public IVoCylindricityZone,
                          public IVoParallelismZone,
                          public IVoPerpendicularityZone,
                          public IVoAngularityZone,
                          public IVoRunoutZone,
                          public IVoCompositePositionZone
{
public:
    // The conditions read the scheme entry, so its kind must not change while the object is in
    // use: COM expects an object to keep answering the same interfaces. A size tolerance on a
    // cone, for example, answers IVoSchemeTolerance, IVoSizeLimits and IVoSizedCone, but not
    // IVoSizedChamfer or any zone.
    BEGIN_COM_MAP(VoSchemeTolerance)
    COM_INTERFACE_ENTRY(IVoSchemeTolerance)
    VO_INTERFACE_ENTRY_IF(IVoSizeLimits, object->is(SchemeKind::Size))
    VO_INTERFACE_ENTRY_IF(IVoSizedChamfer, object->sizes(SizedFeature::Chamfer))
    VO_INTERFACE_ENTRY_IF(IVoSizedCone, object->sizes(SizedFeature::Cone))
    VO_INTERFACE_ENTRY_IF(IVoSizedCountersink, object->sizes(SizedFeature::Countersink))
    VO_INTERFACE_ENTRY_IF(IVoSizedAngle, object->sizes(SizedFeature::Angle))
    VO_INTERFACE_ENTRY_IF(IVoPositionZone, object->is(SchemeKind::Position))
    VO_INTERFACE_ENTRY_IF(IVoSurfaceProfileZone, object->is(SchemeKind::SurfaceProfile))
    VO_INTERFACE_ENTRY_IF(IVoLineProfileZone, object->is(SchemeKind::LineProfile))
    VO_INTERFACE_ENTRY_IF(IVoFlatnessZone, object->is(SchemeKind::Flatness))
    VO_INTERFACE_ENTRY_IF(IVoStraightnessZone, object->is(SchemeKind::Straightness))
    VO_INTERFACE_ENTRY_IF(IVoRoundnessZone, object->is(SchemeKind::Roundness))
    VO_INTERFACE_ENTRY_IF(IVoCylindricityZone, object->is(SchemeKind::Cylindricity))
    VO_INTERFACE_ENTRY_IF(IVoParallelismZone, object->is(SchemeKind::Parallelism))
    VO_INTERFACE_ENTRY_IF(IVoPerpendicularityZone, object->is(SchemeKind::Perpendicularity))
    VO_INTERFACE_ENTRY_IF(IVoAngularityZone, object->is(SchemeKind::Angularity))
    VO_INTERFACE_ENTRY_IF(IVoRunoutZone, object->is(SchemeKind::Runout))
    VO_INTERFACE_ENTRY_IF(IVoCompositePositionZone, object->is(SchemeKind::CompositePosition))
    END_COM_MAP()

    const SchemeTolerance& tolerance() const;
    // Compares addresses, not contents: two parts with equal markup still count as different.
    bool belongsTo(const PartEntities& entities) const { return m_entities.get() == &entities; }

    // IVoSizeLimits
    STDMETHOD(GetLimits)(double* lower, double* upper) override;
    // IVoSizedChamfer
    STDMETHOD(GetChamferForm)(LONG* form) override;
    // The single-width zones
    STDMETHOD(GetWidth)(double* width) override;
    // IVoCompositePositionZone
    STDMETHOD(GetWidths)(double* patternWidth, double* featureWidth) override;

private:
    bool is(SchemeKind kind) const { return tolerance().kind == kind; }
    // Used by the map for the interfaces of what a size tolerance sizes.
    bool sizes(SizedFeature feature) const
    {
        // The kind is tested first because the sized feature counts only for a size tolerance. A
        // position tolerance whose field happens to equal Chamfer must not answer IVoSizedChamfer.
        return is(SchemeKind::Size) && tolerance().sized == feature;
    }
};
} // namespace vortell
