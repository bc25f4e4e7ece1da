/*
 * Keeps the shared length tolerance, falling back to FR_KERN_RESABS when the host gives none or
 * one not above zero.
 */
#include "MIL_MODELER.h"

inline namespace FR_KERNEL_FAMILY
{
MIL_MODELER MIL_MODELER::mil_modeler;

void MIL_MODELER::init(IModeler* modeler)
{
    double tolerance = 0.0;
    m_lengthTolerance =
        modeler != nullptr && SUCCEEDED(modeler->GetLengthTolerance(&tolerance)) && tolerance > 0.0
            ? tolerance
            : FR_KERN_RESABS;
}
} // namespace FR_KERNEL_FAMILY
