// The session command of qelvane-host: a script of what a user does in the host (open,
// switch, change, save and close parts, choose menu items, press the task pane's buttons)
// played line by line, with what the host and its add-ins show printed as it goes.
// docs/host-session.md describes the commands.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qelvane::host
{
// The program's exit code when arguments[0] is "session"; nothing otherwise.
std::optional<int> RunSessionCommand(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err);
std::string SessionUsageText();
} // namespace qelvane::host
