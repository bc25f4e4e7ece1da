// The sheet-metal kernel's feature types: what a recognised feature is, as the process
// document and the sheet-metal rules ask for it.
#pragma once

#include <KernelApi.h>

inline namespace FR_KERNEL_FAMILY
{
enum SMFRFeatureType : int
{
    SMFR_WALL = 3, // a flat region of the sheet
    SMFR_CYLINDRICAL_BEND = 4,
    SMFR_CONICAL_BEND = 5,
    SMFR_CUTOUT = 6, // an opening that is not a hole
    SMFR_LOUVER = 7,
    SMFR_EDGE_FLANGE = 11,
    SMFR_OPEN_HEM = 12,
    SMFR_CLOSED_HEM = 13,
    SMFR_ROLL_HEM = 14,
    SMFR_TEAR_DROP_HEM = 15,
    SMFR_HOLE = 34,
    SMFR_LANCE = 35,
    SMFR_COUNTERSUNK_HOLE = 41,
    SMFR_COUNTERBORE_HOLE = 42,
};

// The type a type is a kind of: countersunk and counterbore holes are holes, hems are edge
// flanges; 0 for a type that is a kind of nothing else.
FR_KERNEL_API int SMFRParentType(int type);
} // namespace FR_KERNEL_FAMILY
