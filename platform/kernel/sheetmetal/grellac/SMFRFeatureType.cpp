/*
 * Gives a feature type's parent, or 0 at the top; the parents returned have none themselves, so
 * climbing ends after one step.
 */
#include "SMFRFeatureType.h"

inline namespace FR_KERNEL_FAMILY
{
int SMFRParentType(int type)
{
    switch (type)
    {
    case SMFR_COUNTERSUNK_HOLE:
    case SMFR_COUNTERBORE_HOLE:
        return SMFR_HOLE;
    case SMFR_OPEN_HEM:
    case SMFR_CLOSED_HEM:
    case SMFR_ROLL_HEM:
    case SMFR_TEAR_DROP_HEM:
        return SMFR_EDGE_FLANGE;
    default:
        return 0;
    }
}
} // namespace FR_KERNEL_FAMILY
