// A chain of fillets recognised together (type code 40).
#pragma once

#include "CMfgFeature.h"

class BRASKLET_API CMfgCflChain : public CMfgFeature
{
public:
    using CMfgFeature::CMfgFeature;
};
