// Helpers of the engine tests: module folders, result-set ownership.
#pragma once

#include "CQelRule.h"
#include "QELResultSet.h"
#include "RuleEngine.h"

#include <ModulePath.h>

#include <win32/utf8.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// The folder a loaded module's file lies in; empty when the module is not loaded.
inline std::string ModuleFolder(LPCWSTR module)
{
    const HMODULE handle = GetModuleHandleW(module);
    if (!handle)
        return {};
    wchar_t path[1024] = {};
    GetModuleFileNameW(handle, path, 1024);
    return win32::toUtf8(FolderOf(path).GetString());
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
