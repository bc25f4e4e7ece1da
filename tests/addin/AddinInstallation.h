// A private installation of the add-in for one test: bin/halcyra.so with the language
// modules under Lang/, registered in the test's own registry, and a host that loads the
// registered add-ins at start.
#pragma once

#include <TempFolder.h>
#include <TempPlatformRoot.h>
#include <VoPublished.h>
#include <atlbase.h>
#include <objbase.h>
#include <vortell/HostControl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace halcyra::test
{
// Gives each test an add-in installed in its own temporary folder, with helpers to register it,
// start a host and ask whether a module is loaded. SetUp copies the files; a test then calls
// Register and StartHost in that order, since StartHost loads whatever is registered by then.
// TearDown stops the host before COM is closed.
inline constexpr wchar_t kEngineProgId[] = L"Halcyra.QELEngine.1";

inline std::filesystem::path StageFolder()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    // A path cannot be built from a null pointer, so a missing variable ends here with a readable
    // message.
    if (stage == nullptr)
        throw std::runtime_error("QELVANE_STAGE_DIR names the staged build; ctest sets it");
    return stage;
}

class AddinInstallation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        m_module = m_folder.path() / "bin" / "halcyra.so";
        std::filesystem::create_directories(m_module.parent_path());
        std::filesystem::copy_file(StageFolder() / "bin" / "halcyra.so", m_module);
        for (const char* language : {"english", "french"})
            InstallLanguage(language);
    }

    void TearDown() override
    {
        StopHost();
        CoUninitialize();
    }

    void InstallLanguage(const std::string& language)
    {
        const auto folder = m_folder.path() / "Lang" / language;
        std::filesystem::create_directories(folder);
        // Both languages receive the English module; only the folder tells them apart.
        std::filesystem::copy_file(StageFolder() / "Lang" / "english" / "velmorra.so",
                                   folder / "velmorra.so");
    }

    void Register() { ASSERT_EQ(vortell::RegisterAddin(m_module.wstring(), kEngineProgId), S_OK); }

    // Starts a host that reports the revision and language and loads the add-ins.
    void StartHost(const std::wstring& revision, const std::wstring& language = L"english")
    {
        ASSERT_EQ(vortell::CreateVortellHost(revision, language, &m_host), S_OK);
        m_control = vortell::GetHostControl(m_host);
        ASSERT_NE(m_control, nullptr);
        m_control->LoadRegisteredAddins();
    }

    void StopHost()
    {
        // Add-ins are unloaded while the host is still held, and the control pointer is dropped
        // before the host. A second call finds null and does no harm.
        if (m_control != nullptr)
            m_control->UnloadAddins();
        m_control = nullptr;
        m_host.Release();
    }

    bool ModuleLoaded(const std::filesystem::path& path) const
    {
        // Asking for the handle adds no reference, so the question does not keep the module
        // loaded.
        return GetModuleHandleW(path.wstring().c_str()) != nullptr;
    }

    // Declared first and so destroyed last, after the host pointer and the installation folder.
    qelvane::test::TempPlatformRoot m_root;
    qelvane::test::TempFolder m_folder{"halcyra-install"};
    std::filesystem::path m_module;
    CComPtr<IVortell> m_host;
    vortell::HostControl* m_control = nullptr;
};
} // namespace halcyra::test
