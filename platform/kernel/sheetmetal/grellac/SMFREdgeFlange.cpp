/*
 * Builds an edge flange with its bend radius; the constructor taking a type lets more specific
 * kinds share the setup.
 */
#include "SMFREdgeFlange.h"

inline namespace FR_KERNEL_FAMILY
{
SMFREdgeFlange::SMFREdgeFlange(SMFRFeatureEntities entities, double bendRadius)
    : SMFREdgeFlange(SMFR_EDGE_FLANGE, std::move(entities), bendRadius)
{
}

SMFREdgeFlange::SMFREdgeFlange(int type, SMFRFeatureEntities entities, double bendRadius)
    : SMFRFeature(type, std::move(entities)), m_bendRadius(bendRadius)
{
}
} // namespace FR_KERNEL_FAMILY
