// The sheet-metal rule library loaded from the staged installation.
#pragma once

#include <LoadedRuleLibrary.h>

class LoadedSebrant : public LoadedRuleLibrary
{
public:
    LoadedSebrant() : LoadedRuleLibrary("sebrant") {}
};
