// Flanges bent up from an edge of the sheet, and the hems, which are flanges folded back.
// The bend radius is the inside radius of the flange's bend in metres, 0 when it has no
// curved bend face.
#pragma once

#include "SMFRFeature.h"

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API SMFREdgeFlange : public SMFRFeature
{
public:
    SMFREdgeFlange(SMFRFeatureEntities entities, double bendRadius);

    double GetBendRadius() const { return m_bendRadius; }

protected:
    SMFREdgeFlange(int type, SMFRFeatureEntities entities, double bendRadius);

private:
    double m_bendRadius;
};

// The four hems differ only in their type.
template <SMFRFeatureType Type>
class FR_KERNEL_API SMFRHemFlange : public SMFREdgeFlange
{
public:
    SMFRHemFlange(SMFRFeatureEntities entities, double bendRadius)
        : SMFREdgeFlange(Type, std::move(entities), bendRadius)
    {
    }
};

using SMFROpenHemFlange = SMFRHemFlange<SMFR_OPEN_HEM>;
using SMFRClosedHemFlange = SMFRHemFlange<SMFR_CLOSED_HEM>;
using SMFRRollHemFlange = SMFRHemFlange<SMFR_ROLL_HEM>;
using SMFRTearDropHemFlange = SMFRHemFlange<SMFR_TEAR_DROP_HEM>;
} // namespace FR_KERNEL_FAMILY
