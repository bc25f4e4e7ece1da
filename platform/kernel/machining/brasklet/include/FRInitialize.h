// Start and release of the machining kernel. Every start is matched by one release;
// the kernel is usable while more starts than releases have been made.
#pragma once

#include "BraskletApi.h"

BRASKLET_API void FRInitialize();
// A release without a matching start changes nothing.
BRASKLET_API void FRUnInitialize();
// How many starts are not yet released. For tests of the stand-in only.
BRASKLET_API int FRGetInitializeCount();
