// Starting the stand-in host: what the host program and tests call to get an
// application object. Not part of the published interfaces.
#pragma once

#include "VortellApi.h"

#include <VoPublished.h>

#include <string>

// A new application object without documents; the caller holds its one reference.
extern "C" VORTELL_API HRESULT CreateVortellApplication(IVortell** application);

namespace vortell
{
// Why the last IVortell::OpenPart of this thread failed: the file, the place in
// it and what is wrong. Empty after a successful open.
VORTELL_API std::wstring GetLastOpenError();
} // namespace vortell
