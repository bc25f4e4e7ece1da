// The server modules the runtime has loaded for the calling thread.
#pragma once

namespace com::detail
{
bool IsInitialized();
// Unloads every server module loaded on the calling thread.
void UnloadServersOfThread();
} // namespace com::detail
