// What tests read to check that the host's objects are released. Not part of
// the published interfaces.
#pragma once

#include "VortellApi.h"

#include <windows.h>

// The number of host COM objects (application, documents, modeller, bodies,
// faces, loops, coedges, edges) alive in this process.
extern "C" VORTELL_API LONG VortellLiveObjectCount();
