// The core library chooses its language when it loads, so each case loads it afresh in a
// child process, from an installation laid out in a temporary folder, and reports which
// language module it loaded.
#include <RegistryData.h>
#include <TempPlatformRoot.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const fs::path kStageDir = QELVANE_STAGE_DIR;

// bin/ with the staged libraries, and Lang/<name>/velmorra.so for each given language. The
// core library and the language modules are copies, since a module's file name is where
// its file really lies; the libraries it needs may be links.
fs::path MakeInstallation(const fs::path& root, std::initializer_list<const char*> languages)
{
    const fs::path install = root / "install";
    fs::create_directories(install / "bin");
    for (const auto& file : fs::directory_iterator(kStageDir / "bin"))
    {
        const fs::path target = install / "bin" / file.path().filename();
        if (file.path().filename() == "tanvoss.so")
            fs::copy_file(file.path(), target);
        else
            fs::create_symlink(file.path(), target);
    }
    for (const char* language : languages)
    {
        fs::create_directories(install / "Lang" / language);
        fs::copy_file(kStageDir / "Lang" / "english" / "velmorra.so",
                      install / "Lang" / language / "velmorra.so");
    }
    return install;
}

void StoreLanguage(const wchar_t* language)
{
    using namespace qelvane::test;
    const std::wstring commonSettings = std::wstring(kProductKey) + L"\\CommonSettings";
    ASSERT_EQ(
        writeStoredValue(commonSettings.c_str(), L"CurrentLanguage", REG_SZ, textBytes(language)),
        ERROR_SUCCESS);
}

// Loads the installation's core library in a child process; the path of the language
// module it loaded, "" when it loaded none.
std::optional<std::string> LanguageModuleLoadedBy(const fs::path& install)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        std::string report = "<core library not loaded>";
        const std::wstring core = (install / "bin" / "tanvoss.so").wstring();
        if (LoadLibraryW(core.c_str()))
        {
            report.clear();
            if (HMODULE language = GetModuleHandleW(L"velmorra"))
            {
                wchar_t path[1024] = {};
                GetModuleFileNameW(language, path, 1023);
                report = fs::path(path).string();
            }
        }
        const bool written =
            write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return report;
}

struct LanguageCase
{
    const char* name;
    const wchar_t* stored; // null: no value in the registry
    const char* folder;    // the language folder expected, null: no module
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class CoreLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
protected:
    qelvane::test::TempPlatformRoot m_root;
};

TEST_P(CoreLanguageTest, LoadsTheModuleOfTheChosenLanguage)
{
    const LanguageCase& c = GetParam();
    const fs::path install = MakeInstallation(m_root.path(), {"english", "german"});
    if (c.stored)
        StoreLanguage(c.stored);

    const auto loaded = LanguageModuleLoadedBy(install);
    ASSERT_TRUE(loaded.has_value()) << "the child process failed";
    if (c.folder)
        EXPECT_EQ(*loaded, (install / "Lang" / c.folder / "velmorra.so").string());
    else
        EXPECT_EQ(*loaded, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, CoreLanguageTest,
                         ::testing::Values(LanguageCase{"NoValue", nullptr, "english"},
                                           LanguageCase{"Empty", L"", "english"},
                                           LanguageCase{"CapitalEnglish", L"English", "english"},
                                           LanguageCase{"CapitalGerman", L"German", "english"},
                                           LanguageCase{"German", L"german", "german"},
                                           LanguageCase{"Unknown", L"klingon", "english"},
                                           LanguageCase{"FolderMissing", L"french", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
