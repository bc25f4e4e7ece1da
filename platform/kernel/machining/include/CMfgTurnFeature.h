// A turned feature: a face group of revolution about the turning axis.
#pragma once

#include "CMfgFeature.h"

class BRASKLET_API CMfgTurnFeature : public CMfgFeature
{
public:
    using CMfgFeature::CMfgFeature;
};
