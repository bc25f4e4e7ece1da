// Fuzzes the hive reader through the registry calls: the input is the current user's hive.
// A hive that cannot be read is never written over; one that can reads back a change, and
// its keys are read back the same after the change is undone.
#include "FuzzScratch.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
using KeyPath = std::vector<std::wstring>;

// Aborting makes the fuzzer count the input as a crash and keep it.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "hive fuzzer: %s\n", what);
    std::abort();
}

// Every key below the open key, by path; the first failure's status.
LSTATUS Walk(HKEY key, KeyPath& path, std::set<KeyPath>& keys)
{
    std::vector<wchar_t> name(256);
    for (DWORD index = 0;; ++index)
    {
        // RegEnumKeyExW takes the buffer's capacity here and returns the name's length without its
        // null, so size is set anew for each call.
        DWORD size = static_cast<DWORD>(name.size());
        LSTATUS status =
            RegEnumKeyExW(key, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA)
        {
            name.resize(name.size() * 4);
            // Cancels the loop's increment, so the same key is asked for again with the larger
            // buffer. At index 0 the unsigned value wraps round and the increment brings it back
            // to 0.
            --index;
            continue;
        }
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS)
            return status;
        // path is shared by the whole recursion: each level adds its key's name and takes it off
        // after the walk below. For a key B inside A the set receives {A} and then {A, B}.
        path.emplace_back(name.data(), size);
        if (!keys.insert(path).second)
            Fail("a key is listed twice");
        HKEY subkey = nullptr;
        status = RegOpenKeyExW(key, path.back().c_str(), 0, KEY_READ, &subkey);
        if (status != ERROR_SUCCESS)
            Fail("a listed key does not open by its name");
        DWORD type = 0;
        DWORD dataSize = 0;
        // Exercises the reading of the default value; its result is ignored because a key need not
        // have one.
        RegQueryValueExW(subkey, nullptr, nullptr, &type, nullptr, &dataSize);
        status = Walk(subkey, path, keys);
        // Closed before the status is looked at, so a failed walk further down leaves no handle
        // open.
        RegCloseKey(subkey);
        path.pop_back();
        if (status != ERROR_SUCCESS)
            return status;
    }
}

LSTATUS WalkHive(std::set<KeyPath>& keys)
{
    KeyPath path;
    keys.clear();
    return Walk(HKEY_CURRENT_USER, path, keys);
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Scratch comes before the first registry call, because it sets the platform root.
    const std::filesystem::path folder = qelvane::fuzz::Scratch() / "registry";
    const std::filesystem::path hive = folder / "HKEY_CURRENT_USER.hive";
    std::filesystem::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    qelvane::fuzz::WriteFile(hive, text);

    std::set<KeyPath> before;
    // A failed walk may leave before partly filled, so this branch does not use it. It tries a
    // change, which must be refused, and then compares the file with the input byte for byte.
    if (WalkHive(before) != ERROR_SUCCESS)
    {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"QelvaneFuzz", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) == ERROR_SUCCESS)
            Fail("a hive that cannot be walked takes a change");
        if (ReadFile(hive) != text)
            Fail("a hive that cannot be read was written over");
        return 0;
    }

    HKEY key = nullptr;
    // Records whether the input already held a key of this name, which decides below whether the
    // key is deleted.
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"QelvaneFuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, &disposition) != ERROR_SUCCESS)
        Fail("a readable hive does not take a new key");
    const DWORD number = 7;
    if (RegSetValueExW(key, L"Run", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                       sizeof number) != ERROR_SUCCESS)
        Fail("a readable hive does not take a value");
    RegCloseKey(key);

    // The change is read back from the saved hive; the walk below reads the whole hive.
    HKEY added = nullptr;
    DWORD type = 0;
    DWORD stored = 0;
    DWORD storedSize = sizeof stored;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"QelvaneFuzz", 0, KEY_READ, &added) != ERROR_SUCCESS)
        Fail("the hive does not read back a new key");
    const LSTATUS read = RegQueryValueExW(added, L"Run", nullptr, &type,
                                          reinterpret_cast<BYTE*>(&stored), &storedSize);
    RegCloseKey(added);
    if (read != ERROR_SUCCESS || type != REG_DWORD || stored != number)
        Fail("the hive does not read back a change");
    // Only a key made by this run is deleted. One from the input is also in before, and removing
    // it would make the comparison fail.
    if (disposition == REG_CREATED_NEW_KEY &&
        RegDeleteKeyW(HKEY_CURRENT_USER, L"QelvaneFuzz") != ERROR_SUCCESS)
        Fail("the new key cannot be deleted");
    std::set<KeyPath> after;
    if (WalkHive(after) != ERROR_SUCCESS)
        Fail("the hive cannot be read after the change is undone");
    // The sets hold key paths only, so another order of keys passes, and so does the Run value
    // left in a key that the input already had.
    if (after != before)
        Fail("the keys changed in the save");
    return 0;
}
