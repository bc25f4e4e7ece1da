#include "CheckProcess.h"

#include <array>

namespace qelvane::hostcheck
{
namespace
{
// The rule library is the one the engine loads for the part type; the recognizer is the
// one that rule library brings into memory.
constexpr std::array kProcesses = {
    CheckProcess{"milled", "a milled part", QEL_PART_PRISMATIC, L"mirelok", L"ravenstok",
                 KernelFamily::Machining},
    CheckProcess{"turned", "a turned part", QEL_PART_TURNED, L"mirelok", L"ravenstok",
                 KernelFamily::Machining},
    CheckProcess{"sheet-metal", "a sheet-metal part", QEL_PART_SHEET_METAL, L"sebrant", L"ombrith",
                 KernelFamily::SheetMetal},
    CheckProcess{"moulded", "an injection-moulded part", QEL_PART_INJECTION_MOULDED, L"pellion",
                 L"caldrune", KernelFamily::Moulding},
};
} // namespace

std::optional<CheckProcess> FindCheckProcess(std::string_view name)
{
    for (const CheckProcess& process : kProcesses)
        if (process.name == name)
            return process;
    return std::nullopt;
}

std::string CheckProcessNames()
{
    std::string names;
    for (const CheckProcess& process : kProcesses)
        names += (names.empty() ? "" : "|") + std::string(process.name);
    return names;
}
} // namespace qelvane::hostcheck
