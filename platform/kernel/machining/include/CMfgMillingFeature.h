// A milled feature: pocket, slot, step, boss and their kin (type codes 4, 6, 7, 8, 28).
#pragma once

#include "CMfgFeature.h"

class BRASKLET_API CMfgMillingFeature : public CMfgFeature
{
public:
    using CMfgFeature::CMfgFeature;
};
