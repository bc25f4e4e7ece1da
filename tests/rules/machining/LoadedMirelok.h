// The machining rule library loaded from the staged installation, as the rule engine loads
// it, with its five exports. Its application object starts with the load and reads the
// registry, so a temporary platform root is set up first.
#pragma once

#include <CQelRule.h>

#include <TempPlatformRoot.h>

class LoadedMirelok
{
public:
    LoadedMirelok();
    ~LoadedMirelok();
    LoadedMirelok(const LoadedMirelok&) = delete;
    LoadedMirelok& operator=(const LoadedMirelok&) = delete;

    // Null when the library did not load.
    HMODULE module() const { return m_module; }
    // False when the library or one of its exports is missing.
    bool IsLoaded() const;

    int (*getRule)(int, CQelRule**) = nullptr;
    int (*setRule)(CQelRule**, int, double*, LONG, LONG) = nullptr;
    int (*setDecPlaces)(int, int) = nullptr;
    int (*setMaxDrillSize)(double) = nullptr;
    int (*SetDrillParameters)(CQelRule**, CString*) = nullptr;

private:
    qelvane::test::TempPlatformRoot m_root;
    HMODULE m_module = nullptr;
};
