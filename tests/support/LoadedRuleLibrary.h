// A rule library loaded from the staged installation, as the rule engine loads it, with its
// five exports. Its application object starts with the load and reads the registry, so a
// temporary platform root is set up first.
#pragma once

#include <RuleLibraryExports.h>
#include <TempPlatformRoot.h>

#include <filesystem>

class LoadedRuleLibrary
{
public:
    // name: the library's file name under bin/ of the stage.
    explicit LoadedRuleLibrary(const char* name);
    ~LoadedRuleLibrary();
    LoadedRuleLibrary(const LoadedRuleLibrary&) = delete;
    LoadedRuleLibrary& operator=(const LoadedRuleLibrary&) = delete;

    // Null when the library did not load.
    HMODULE module() const { return m_module; }
    // False when the library or one of its exports is missing.
    bool IsLoaded() const;
    // Where the standard hole-size tables of the library's runs lie.
    std::filesystem::path dataFolder() const { return m_root.dataFolder(); }

    GetRuleFunction getRule = nullptr;
    SetRuleFunction setRule = nullptr;
    SetDecPlacesFunction setDecPlaces = nullptr;
    SetMaxDrillSizeFunction setMaxDrillSize = nullptr;
    SetDrillParametersFunction SetDrillParameters = nullptr;

private:
    qelvane::test::TempPlatformRoot m_root;
    HMODULE m_module = nullptr;
};
