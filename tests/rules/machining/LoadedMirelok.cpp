/*
 * Loads the mirelok library from the stage directory on construction, looks up five exported
 * functions by name and frees the module on destruction; IsLoaded tells whether the function
 * pointers may be called.
 */
#include "LoadedMirelok.h"

#include <cstdlib>
#include <filesystem>

namespace
{
std::filesystem::path StagedMirelok()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    // With the variable unset this gives the relative path bin/mirelok.
    return (stage ? std::filesystem::path(stage) : std::filesystem::path()) / "bin" / "mirelok";
}

template <class Fn>
void Bind(HMODULE module, const char* name, Fn& function)
{
    function = reinterpret_cast<Fn>(GetProcAddress(module, name));
}
} // namespace

LoadedMirelok::LoadedMirelok() : m_module(LoadLibraryW(StagedMirelok().wstring().c_str()))
{
    if (!m_module)
        return;
    Bind(m_module, "getRule", getRule);
    Bind(m_module, "setRule", setRule);
    Bind(m_module, "setDecPlaces", setDecPlaces);
    Bind(m_module, "setMaxDrillSize", setMaxDrillSize);
    Bind(m_module, "SetDrillParameters", SetDrillParameters);
}

LoadedMirelok::~LoadedMirelok()
{
    if (m_module)
        FreeLibrary(m_module);
}

bool LoadedMirelok::IsLoaded() const
{
    // A library that loads but lacks one of the five exports also counts as not loaded.
    return m_module && getRule && setRule && setDecPlaces && setMaxDrillSize && SetDrillParameters;
}
