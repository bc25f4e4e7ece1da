// The face a sheet-metal recognition starts from: the largest planar face with inner loops
// (holes), else the largest planar face. Built for the kernel family of the library that uses
// it (its modeller's MILBody and MOD_FACE).
#pragma once

#include <MILBody.h>
#include <MOD_FACE.h>

// A null face when the body has no planar face. Areas within 1e-6 of each other count as
// equal, and the earlier face stays.
MOD_FACE FindBaseFace(const MILBody& body);
