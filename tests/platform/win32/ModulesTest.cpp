/*
 * Loads small libraries built beside the tests through the Windows module calls and checks name
 * lookup, load counting, search folders, error codes and file names. A loaded library belongs to
 * the whole process, so each test gives back its loads and the fixture frees what a failed check
 * left behind. Several tests start by expecting the module to be absent and depend on this. An
 * error code is read straight after the call it belongs to, since a later call can overwrite it.
 */
#include <win32/module.h>
#include <windows.h>

#include <TempFolder.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <link.h>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Built beside the tests by this folder's CMakeLists.txt.
const fs::path kModuleFolder = fs::path(TEST_MODULE_FOLDER);
// Has to stay below kModuleFolder: the constants of one file are initialised in the order they are
// written.
const fs::path kModulePath = kModuleFolder / "w32testmod.so";
// w32dependent needs w32dependency; both are there, neither has a run path.
const fs::path kDependencyFolder = fs::path(TEST_DEPENDENCY_FOLDER);

std::wstring wide(const fs::path& path)
{
    return path.wstring();
}

// The string is built from the returned length, so a failed call, which returns 0, gives an empty
// string and the unset buffer is not read.
std::wstring fileNameOf(HMODULE module)
{
    wchar_t buffer[1024];
    const DWORD length = GetModuleFileNameW(module, buffer, 1024);
    return std::wstring(buffer, length);
}

using AnswerFunction = int (*)();

class ModulesTest : public testing::Test
{
protected:
    // A failed ASSERT leaves a test before its own FreeLibrary calls. Each pass undoes one load,
    // so with two loads left the third lookup finds nothing. The limit of four ends the loop even
    // if the module refuses to unload.
    void TearDown() override
    {
        // Leave nothing of the test module loaded for the next test.
        for (int load = 0; load < 4; ++load)
            if (HMODULE module = GetModuleHandleW(wide(kModulePath).c_str()))
                FreeLibrary(module);
    }
};

TEST_F(ModulesTest, LoadsByFullPathAppendingTheExtension)
{
    ASSERT_EQ(GetModuleHandleW(L"w32testmod"), nullptr) << "must not be loaded before the test";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    // The name has no extension here. The file name checked below shows that .so was added.
    HMODULE module = LoadLibraryW(wide(kModuleFolder / "w32testmod").c_str());
    ASSERT_NE(module, nullptr) << win32::lastLoadError();
    EXPECT_EQ(fileNameOf(module), wide(kModulePath));

    const auto answer =
        reinterpret_cast<AnswerFunction>(GetProcAddress(module, "testModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // The way back: an address inside the module's code leads to the handle it was loaded under.
    EXPECT_EQ(win32::moduleFromAddress(reinterpret_cast<const void*>(answer)), module);

    // The same module whatever form of its name is asked for.
    for (const wchar_t* name : {L"w32testmod", L"w32testmod.so", L"W32TestMod", L"W32TESTMOD.SO"})
        EXPECT_EQ(GetModuleHandleW(name), module) << name;
    EXPECT_EQ(GetModuleHandleW(wide(kModulePath).c_str()), module);
    EXPECT_TRUE(FreeLibrary(module));
}

// A module reached through a linked folder is the one file it resolves to, by any of its paths.
TEST_F(ModulesTest, APathThroughALinkedFolderNamesTheResolvedModule)
{
    const qelvane::test::TempFolder folder("qelvane-linked-modules");
    const fs::path link = folder.path() / "linked";
    fs::create_directory_symlink(kModuleFolder, link);

    HMODULE module = LoadLibraryW(wide(link / "w32testmod").c_str());
    ASSERT_NE(module, nullptr) << win32::lastLoadError();
    // The expected path is made canonical too, because the build folder may itself be reached
    // through a link.
    EXPECT_EQ(fileNameOf(module), wide(fs::canonical(kModulePath)));
    EXPECT_EQ(GetModuleHandleW(wide(link / "w32testmod.so").c_str()), module);
    // Loading by the real path gives the same handle but counts as a second load, hence the two
    // FreeLibrary calls.
    EXPECT_EQ(LoadLibraryW(wide(kModulePath).c_str()), module);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModulesTest, FreeLibraryUndoesOneLoadAtATime)
{
    HMODULE first = LoadLibraryW(wide(kModulePath).c_str());
    // Other flags do not make another module: both calls return one handle, and the load count is
    // then two.
    HMODULE second =
        LoadLibraryExW(wide(kModulePath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleW(L"w32testmod"), first) << "one load is left";
    EXPECT_NE(GetProcAddress(first, "testModuleAnswer"), nullptr);

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleW(L"w32testmod"), nullptr) << "unloaded with its last load";
    // The value in first no longer names a module, so a third free fails instead of being ignored.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ModulesTest, TheAlteredSearchPathFindsDependenciesInTheLibrarysFolder)
{
    const std::wstring dependent = wide(kDependencyFolder / "w32dependent.so");
    // This load has to fail first. If the dependency could be found without the flag, the success
    // below would prove nothing about the flag.
    EXPECT_EQ(LoadLibraryW(dependent.c_str()), nullptr) << "the dependency was found elsewhere";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    HMODULE module = LoadLibraryExW(dependent.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr) << win32::lastLoadError();
    const auto answer = reinterpret_cast<AnswerFunction>(GetProcAddress(module, "dependentAnswer"));
    ASSERT_NE(answer, nullptr);
    // dependentAnswer multiplies the 7 of the dependency by 6, so 42 shows that the call reached
    // the other library.
    EXPECT_EQ(answer(), 42);
    HMODULE dependency = GetModuleHandleW(L"w32dependency");
    ASSERT_NE(dependency, nullptr);
    EXPECT_EQ(fileNameOf(dependency), wide(kDependencyFolder / "w32dependency.so"));

    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(L"w32dependent"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"w32dependency"), nullptr) << "it goes with its last user";
}

// A copy of the library whose dynamic section gives its string table the size that size
// says, in a fresh folder of its own.
fs::path copyWithStringTableSize(const fs::path& library, std::uint64_t size)
{
    // The whole file is held in memory and patched there, so the original library stays as it is.
    std::ifstream in(library, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ElfW(Ehdr) header;
    // Headers are copied out with memcpy because their offsets in the string need not be aligned
    // for the structures.
    std::memcpy(&header, bytes.data(), sizeof header);
    for (unsigned i = 0; i < header.e_phnum; ++i)
    {
        ElfW(Phdr) segment;
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type != PT_DYNAMIC)
            continue;
        // Entries have a fixed size, so the walk goes from one to the next until the segment's
        // bytes in the file end.
        for (std::uint64_t at = segment.p_offset; at < segment.p_offset + segment.p_filesz;
             at += sizeof(ElfW(Dyn)))
        {
            ElfW(Dyn) entry;
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            if (entry.d_tag != DT_STRSZ)
                continue;
            // The entry is overwritten in its place. The file keeps its length, and the other
            // offsets in it stay valid.
            entry.d_un.d_val = size;
            std::memcpy(bytes.data() + at, &entry, sizeof entry);
        }
    }
    // The process id keeps test runs at the same time apart. The copy lies here without its
    // dependency, and the caller removes the folder.
    const fs::path folder = fs::temp_directory_path() / ("w32damaged-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / library.filename();
    std::ofstream(copy, std::ios::binary) << bytes;
    return copy;
}

TEST_F(ModulesTest, AStringTableLargerThanItsFileIsNoDependencyList)
{
    // A size of 2 to the power of 62 is far more than the file holds, so the string table cannot
    // be read as stated. The load is expected to end in the ordinary not-found error.
    const fs::path damaged =
        copyWithStringTableSize(kDependencyFolder / "w32dependent.so", std::uint64_t(1) << 62);
    // Clears an error left by an earlier call, which could otherwise pass for the one expected
    // below.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryExW(wide(damaged).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH),
              nullptr)
        << "its dependency lies in another folder";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    fs::remove_all(damaged.parent_path());
}

TEST_F(ModulesTest, GetModuleHandleNeverLoads)
{
    // The file exists at this path, so a null result means that it was not loaded, not that it was
    // not found.
    EXPECT_EQ(GetModuleHandleW(wide(kModulePath).c_str()), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"w32testmod"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"w32testmod"), nullptr) << "asking twice still loads nothing";
}

TEST_F(ModulesTest, BareNamesAreSearchedInTheCurrentFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(kModuleFolder);
    HMODULE module = LoadLibraryW(L"w32testmod");
    // The current folder is shared by the whole process, so it is put back before the ASSERT,
    // which could leave the test.
    fs::current_path(previous);
    ASSERT_NE(module, nullptr) << win32::lastLoadError();
    EXPECT_EQ(fileNameOf(module), wide(kModulePath));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModulesTest, MissingModulesAndExportsReportTheirErrors)
{
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(L"no-such-module"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryW(wide(kModuleFolder / "no-such-module.so").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(win32::lastLoadError().empty());

    HMODULE module = LoadLibraryW(wide(kModulePath).c_str());
    ASSERT_NE(module, nullptr);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "noSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // A symbol of one of its dependencies is no export of the module.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // Only the address a module starts at is its handle.
    for (HMODULE notAModule : {HMODULE(nullptr), HMODULE(reinterpret_cast<char*>(module) + 16)})
    {
        // Neither null nor an address 16 bytes into the module is accepted, though the second lies
        // inside a loaded library. The error is reset so that each pass has to set it anew.
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(notAModule, "testModuleAnswer"), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    }
    EXPECT_TRUE(FreeLibrary(module));
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "testModuleAnswer"), nullptr) << "unloaded";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(ModulesTest, TheExecutableIsAModuleToo)
{
    HMODULE executable = GetModuleHandleW(nullptr);
    ASSERT_NE(executable, nullptr);
    EXPECT_EQ(win32::thisModule(), executable);

    wchar_t path[1024];
    const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
    // The link in /proc names the running program, which gives an expected path that does not come
    // from the calls under test.
    EXPECT_EQ(std::wstring(path, length), fs::canonical("/proc/self/exe").wstring());
    EXPECT_EQ(fileNameOf(executable), std::wstring(path, length));
}

TEST_F(ModulesTest, GetModuleFileNameTruncatesToTheBuffer)
{
    HMODULE executable = GetModuleHandleW(nullptr);
    const std::wstring full = fileNameOf(executable);
    // The buffer below has room for five characters and a null, so a shorter path would not be
    // cut.
    ASSERT_GT(full.size(), 5u);

    wchar_t buffer[6];
    // Without this filling, a missing null could go unnoticed if the stack happened to hold a zero
    // there.
    wmemset(buffer, L'#', 6);
    // A cut name returns the buffer size, 6, and not the 5 characters that fit before the null.
    // Callers tell a cut from a fit by this and the error code.
    EXPECT_EQ(GetModuleFileNameW(executable, buffer, 6), 6u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(buffer), full.substr(0, 5));

    // No module starts at this address. Failure returns 0, which differs from the full buffer size
    // of a cut name.
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x10), buffer, 6), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}
} // namespace
