/*
 * Builds the recognised holes and hands out the geometry measured for them. The countersunk and
 * counterbore kinds each add one radius and go through the constructor that takes a type code,
 * which passes that code on to the base feature. Supports are not known at construction; they are
 * linked afterwards through AddSupportFeature.
 */
#include "SMFRHole.h"

inline namespace FR_KERNEL_FAMILY
{
SMFRHole::SMFRHole(SMFRFeatureEntities entities, SMFRHoleGeometry geometry)
    : SMFRHole(SMFR_HOLE, std::move(entities), std::move(geometry))
{
}

SMFRHole::SMFRHole(int type, SMFRFeatureEntities entities, SMFRHoleGeometry geometry)
    : SMFRFeature(type, std::move(entities)), m_geometry(std::move(geometry))
{
}

void SMFRHole::GetAxisPos(double position[3]) const
{
    m_geometry.axisPosition.get(position);
}

void SMFRHole::GetHoleAxis(double direction[3]) const
{
    m_geometry.axis.get(direction);
}

void SMFRHole::GetSupportFeatures(SMFRFeatureList& features) const
{
    for (SMFRFeature* support : m_supports)
        features.Add(support);
}

void SMFRHole::AddSupportFeature(SMFRFeature* support)
{
    // Only the pointer is kept. The recognition manager owns the feature, so the link ends with
    // the manager's next run or Terminate.
    m_supports.push_back(support);
}

SMFRCounterSunkHole::SMFRCounterSunkHole(SMFRFeatureEntities entities, SMFRHoleGeometry geometry,
                                         double sinkRadius)
    : SMFRHole(SMFR_COUNTERSUNK_HOLE, std::move(entities), std::move(geometry)),
      m_sinkRadius(sinkRadius)
{
}

SMFRCounterBoreHole::SMFRCounterBoreHole(SMFRFeatureEntities entities, SMFRHoleGeometry geometry,
                                         double boreRadius)
    : SMFRHole(SMFR_COUNTERBORE_HOLE, std::move(entities), std::move(geometry)),
      m_boreRadius(boreRadius)
{
}
} // namespace FR_KERNEL_FAMILY
