// The machining rule library loaded from the staged installation.
#pragma once

#include <LoadedRuleLibrary.h>

class LoadedMirelok : public LoadedRuleLibrary
{
public:
    LoadedMirelok() : LoadedRuleLibrary("mirelok") {}
};
