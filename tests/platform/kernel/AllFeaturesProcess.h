// An automatic process that recognises milled features and holes of every kind.
#pragma once

#include <CMfgAutomaticProcess.h>

class AllFeaturesProcess : public CMfgAutomaticProcess
{
public:
    AllFeaturesProcess()
    {
        SetMillingFeatFlag(1);
        SetHoleFlag(1);
        SetCompHoleFlag(1);
    }
};
