// The add-in commands of qelvane-host:
//   register <module> <ProgID>     what an installer does: registers the module's classes
//                                  and puts the ProgID on the host's add-in list
//   unregister <module> <ProgID>   takes both away again
//   addins [--revision <r>] [--language <l>] [<part-file>...]
//                                  starts the host reporting that revision and language,
//                                  loads the listed add-ins, opens the part files, prints
//                                  what the add-ins did, and exits, disconnecting them
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qelvane::host
{
// The program's exit code when arguments[0] is one of these commands; nothing otherwise.
std::optional<int> RunAddinCommand(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);
std::string AddinUsageText();
} // namespace qelvane::host
