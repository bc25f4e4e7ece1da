// Helpers of the engine tests: rule names, module paths, result-set ownership.
#pragma once

#include "CQelRule.h"
#include "QELResultSet.h"
#include "RuleEngine.h"

#include <win32/utf8.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The folder a loaded module's file lies in; empty when the module is not loaded.
inline std::string ModuleFolder(LPCWSTR module)
{
    const HMODULE handle = GetModuleHandleW(module);
    if (!handle)
        return {};
    wchar_t path[1024] = {};
    GetModuleFileNameW(handle, path, 1024);
    const std::wstring_view file(path);
    return win32::toUtf8(file.substr(0, file.rfind(L'/')));
}

// The sets handed out by execute belong to the caller.
struct HandedOutSets
{
    std::vector<QELResultSet*> sets;
    ~HandedOutSets()
    {
        for (QELResultSet* set : sets)
            delete set;
    }
};

inline std::vector<int> RuleTypesInMapOrder(const RuleEngine& engine)
{
    std::vector<int> ruleTypes;
    for (const auto& [name, rule] : engine.ruleMap)
        ruleTypes.push_back(rule->m_ruleType);
    return ruleTypes;
}
