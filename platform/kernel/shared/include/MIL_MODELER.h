// The modeller layer's link to the host's modeller.
#pragma once

#include "FRResolution.h"

#include <VoPublished.h>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MIL_MODELER
{
public:
    static MIL_MODELER mil_modeler;

    // Takes the host's length tolerance; without a modeller, or when it does not answer,
    // the tolerance stays FR_KERN_RESABS. Keeps no reference to the modeller.
    void init(IModeler* modeler);
    // Points closer than this are one point (metres).
    double length_tolerance() const { return m_lengthTolerance; }

private:
    double m_lengthTolerance = FR_KERN_RESABS;
};
} // namespace FR_KERNEL_FAMILY
