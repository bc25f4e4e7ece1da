// Bends of the sheet. Radii are the inside radii in metres, measured from the host's geometry
// when the bend is recognised.
#pragma once

#include "SMFRFeature.h"

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API SMFRCylindricalBend : public SMFRFeature
{
public:
    SMFRCylindricalBend(SMFRFeatureEntities entities, double bendRadius);

    double GetBendRadius() const { return m_bendRadius; }

private:
    double m_bendRadius;
};

class FR_KERNEL_API SMFRConicalBend : public SMFRFeature
{
public:
    SMFRConicalBend(SMFRFeatureEntities entities, double minorBendRadius);

    // The smaller of the radii at the bend's two ends.
    double GetMinorBendRadius() const { return m_minorBendRadius; }

private:
    double m_minorBendRadius;
};
} // namespace FR_KERNEL_FAMILY
