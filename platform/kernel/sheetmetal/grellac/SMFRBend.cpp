/*
 * Two kinds of bend that differ in type code and in the radius they keep; the entities are moved
 * in, leaving the base the owner.
 */
#include "SMFRBend.h"

inline namespace FR_KERNEL_FAMILY
{
SMFRCylindricalBend::SMFRCylindricalBend(SMFRFeatureEntities entities, double bendRadius)
    : SMFRFeature(SMFR_CYLINDRICAL_BEND, std::move(entities)), m_bendRadius(bendRadius)
{
}

SMFRConicalBend::SMFRConicalBend(SMFRFeatureEntities entities, double minorBendRadius)
    : SMFRFeature(SMFR_CONICAL_BEND, std::move(entities)), m_minorBendRadius(minorBendRadius)
{
}
} // namespace FR_KERNEL_FAMILY
