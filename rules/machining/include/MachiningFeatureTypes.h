// The machining kernel's feature type codes, the keys of the machining document.
#pragma once

enum MachiningFeatureType_e : int
{
    MfgSingleHole = 1,
    MfgHoleChain = 2,
    MfgCounterBoreHole = 11,
    MfgCounterDrillHole = 12,
    MfgCounterSunkHole = 13,
    MfgSimpleHole = 14,
    MfgTaperHole = 15,
};
