// The sheet-metal rule library loaded from the staged installation, as the rule engine loads
// it, with its five exports. Its application object starts with the load and reads the
// registry, so a temporary platform root is set up first.
#pragma once

#include <CQelRule.h>

#include <TempPlatformRoot.h>

#include <filesystem>

class LoadedSebrant
{
public:
    LoadedSebrant();
    ~LoadedSebrant();
    LoadedSebrant(const LoadedSebrant&) = delete;
    LoadedSebrant& operator=(const LoadedSebrant&) = delete;

    // False when the library or one of its exports is missing.
    bool IsLoaded() const;
    // Where the standard hole-size tables of the library's runs lie.
    std::filesystem::path dataFolder() const { return m_root.dataFolder(); }

    int (*getRule)(int, CQelRule**) = nullptr;
    int (*setRule)(CQelRule**, int, double*, LONG, LONG) = nullptr;
    int (*setDecPlaces)(int, int) = nullptr;
    int (*setMaxDrillSize)(double) = nullptr;
    int (*SetDrillParameters)(CQelRule**, CString*) = nullptr;

private:
    qelvane::test::TempPlatformRoot m_root;
    HMODULE m_module = nullptr;
};
