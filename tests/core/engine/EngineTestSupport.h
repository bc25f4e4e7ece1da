// Helpers of the engine tests: rule names, module paths, result-set ownership.
#pragma once

#include "CQelRule.h"
#include "QELResultSet.h"
#include "RuleEngine.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

inline std::string ModuleFolder(LPCWSTR module)
{
    wchar_t path[1024] = {};
    GetModuleFileNameW(GetModuleHandleW(module), path, 1024);
    std::wstring wide(path);
    wide = wide.substr(0, wide.rfind(L'/'));
    return std::string(wide.begin(), wide.end());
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
