// The processes a part can be checked for, as the command line names them.
#pragma once

#include <QELRuleTypes.h>

#include <optional>
#include <string>
#include <string_view>

namespace qelvane::hostcheck
{
// The recognition kernel family that the process's recognizer drives.
enum class KernelFamily
{
    Machining,
    SheetMetal,
    Moulding,
};

struct CheckProcess
{
    std::string_view name;        // on the command line
    std::string_view description; // in messages: "a milled part"
    QELPartType_e partType;
    const wchar_t* ruleLibrary;
    const wchar_t* recognizer;
    KernelFamily kernel;
};

// Null when the name is none of "milled", "turned", "sheet-metal", "moulded".
std::optional<CheckProcess> FindCheckProcess(std::string_view name);
// The names as the usage text gives them: "milled|turned|...".
std::string CheckProcessNames();
} // namespace qelvane::hostcheck
