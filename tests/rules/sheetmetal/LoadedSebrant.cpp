/*
 * Loads the sebrant module from the staged installation and looks up its exports by name, so that
 * tests call them through plain function pointers.
 */
#include "LoadedSebrant.h"

#include <cstdlib>
#include <filesystem>

namespace
{
std::filesystem::path StagedSebrant()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    return (stage ? std::filesystem::path(stage) : std::filesystem::path()) / "bin" / "sebrant";
}

template <class Fn>
void Bind(HMODULE module, const char* name, Fn& function)
{
    function = reinterpret_cast<Fn>(GetProcAddress(module, name));
}
} // namespace

LoadedSebrant::LoadedSebrant() : m_module(LoadLibraryW(StagedSebrant().wstring().c_str()))
{
    if (!m_module)
        return;
    Bind(m_module, "getRule", getRule);
    Bind(m_module, "setRule", setRule);
    Bind(m_module, "setDecPlaces", setDecPlaces);
    Bind(m_module, "setMaxDrillSize", setMaxDrillSize);
    Bind(m_module, "SetDrillParameters", SetDrillParameters);
}

LoadedSebrant::~LoadedSebrant()
{
    if (m_module)
        FreeLibrary(m_module);
}

bool LoadedSebrant::IsLoaded() const
{
    // GetProcAddress gives null for a name the module does not export, so one missing export is
    // enough to answer false.
    return m_module && getRule && setRule && setDecPlaces && setMaxDrillSize && SetDrillParameters;
}
