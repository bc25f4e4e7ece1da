/*
 * Loads a rule library from the stage's bin folder, binds its exports by name and frees it on
 * destruction.
 */
#include "LoadedRuleLibrary.h"

#include <cstdlib>

namespace
{
std::filesystem::path StagedLibrary(const char* name)
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    // Without QELVANE_STAGE_DIR the path is relative, starting at bin.
    return (stage ? std::filesystem::path(stage) : std::filesystem::path()) / "bin" / name;
}

template <class Fn>
void Bind(HMODULE module, const char* name, Fn& function)
{
    // A missing export comes back null, which IsLoaded reports.
    function = reinterpret_cast<Fn>(GetProcAddress(module, name));
}
} // namespace

// m_root is declared before m_module, so the temporary root stands before the library loads and
// outlives FreeLibrary.
LoadedRuleLibrary::LoadedRuleLibrary(const char* name)
    : m_module(LoadLibraryW(StagedLibrary(name).wstring().c_str()))
{
    if (!m_module)
        return;
    Bind(m_module, "getRule", getRule);
    Bind(m_module, "setRule", setRule);
    Bind(m_module, "setDecPlaces", setDecPlaces);
    Bind(m_module, "setMaxDrillSize", setMaxDrillSize);
    Bind(m_module, "SetDrillParameters", SetDrillParameters);
}

LoadedRuleLibrary::~LoadedRuleLibrary()
{
    if (m_module)
        FreeLibrary(m_module);
}

bool LoadedRuleLibrary::IsLoaded() const
{
    return m_module && getRule && setRule && setDecPlaces && setMaxDrillSize && SetDrillParameters;
}
