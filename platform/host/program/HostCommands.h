// The commands of qelvane-host, in a library of their own: the program loads it only once it
// runs with the heap it keeps, so that a restart for huge pages does not map and relocate the
// host's libraries twice.
#pragma once

#define HOSTCOMMANDS_API extern "C" __attribute__((visibility("default")))

// Runs the command argv names and returns the program's exit code.
HOSTCOMMANDS_API int RunHostCommand(int argc, char** argv);
