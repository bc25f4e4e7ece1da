/*
 * Runs the registry calls against hive files in a temporary folder and checks values, names,
 * access rights, damaged files, failed saves and several processes at once. The fixture gives each
 * test its own root, so no test sees another's keys. Most tests write through a key handle, then
 * read back by path with readStoredValue or look at the hive text itself, so that what was saved
 * is checked and not only what a handle reports. The tests with child processes fork while the
 * root is in place, so parent and child work on the same files.
 */
#include <windows.h>

#include "FileBytes.h"
#include "RegistryData.h"
#include "ScopedEnvironmentVariable.h"
#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using qelvane::test::bytesOf;
using qelvane::test::FileBytes;
using qelvane::test::kProductKey;
using qelvane::test::readStoredValue;
using qelvane::test::textBytes;

// Holds the temporary root and the short forms of the calls that most tests start with.
class RegistryTest : public testing::Test
{
protected:
    // The caller owns the handle and closes it. A failure is only recorded, and the null handle is
    // returned, so the calls that follow fail as well. The disposition tells whether the key was
    // made or already there.
    HKEY createKey(const wchar_t* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, disposition),
                  ERROR_SUCCESS);
        return key;
    }

    // The size is passed as given and no null is added, so a test can store text without its null
    // or a number that is too short. The ASSERT ends only this helper, and the calling test goes
    // on.
    void setValue(HKEY key, const wchar_t* name, DWORD type, const std::vector<BYTE>& data)
    {
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }

    // Reads the file anew at each call, so texts taken before and after a change can be compared.
    std::string hiveText() const
    {
        return FileBytes(m_root.path() / "registry" / "HKEY_CURRENT_USER.hive");
    }

    qelvane::test::TempPlatformRoot m_root;
};

TEST_F(RegistryTest, EveryKindOfValueRoundTrips)
{
    // The top bit is set, so a number that passed through a signed type on its way to the file
    // would come back changed or be refused.
    const DWORD number = 0xDEADBEEF;
    // Zero bytes at the start and in the middle would cut this short if it were handled as text.
    const BYTE binary[] = {0x00, 0xff, 0x10, 0x00, 0x7f};
    struct Case
    {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // A type is only a label here. Text without its null, text of three bytes, which is no whole
    // number of characters, and a two-byte REG_DWORD all have to come back byte for byte. The
    // Escapes text holds what looks like the hive's own escapes, and it has to be read as plain
    // characters. The empty name is the key's default value.
    const std::vector<Case> cases = {
        {L"Text", REG_SZ, textBytes(L"Metric Unit", true)},
        {L"EmptyText", REG_SZ, textBytes(L"", true)},
        {L"Escapes", REG_SZ, textBytes(L"a\"b\\c\nd\te\r{U+41}\\x{1}\x01[x]", true)},
        {L"Unicode", REG_SZ, textBytes(L"gr\u00f6\u00dfe \u6f22 \U0001F600", true)},
        {L"NotAScalar", REG_SZ, textBytes(std::wstring(1, static_cast<wchar_t>(0xD800)), true)},
        {L"NoNull", REG_SZ, textBytes(L"unterminated", false)},
        {L"InnerNull", REG_SZ, textBytes(std::wstring(L"a\0b", 3), true)},
        {L"OddSize", REG_SZ, {0x41, 0x00, 0x00}},
        {L"Number", REG_DWORD, bytesOf(number)},
        {L"ShortNumber", REG_DWORD, {0x01, 0x02}},
        {L"Binary", REG_BINARY, bytesOf(binary)},
        {L"EmptyBinary", REG_BINARY, {}},
        {L"OtherType", 7, textBytes(L"one", true)},
        {L"", REG_SZ, textBytes(L"default value", true)},
        {L"Name \"with\" \\odd\\ chars\n", REG_DWORD, bytesOf(number)},
    };
    // All values are written before the first is read, so a save that damaged an earlier value
    // would show.
    HKEY key = createKey(kProductKey);
    for (const Case& c : cases)
        setValue(key, c.name, c.type, c.data);
    RegCloseKey(key);

    for (const Case& c : cases)
    {
        const auto stored = readStoredValue(kProductKey, c.name);
        EXPECT_EQ(stored.status, ERROR_SUCCESS) << "value '" << c.name << "'";
        EXPECT_EQ(stored.type, c.type) << "value '" << c.name << "'";
        EXPECT_EQ(stored.data, c.data) << "value '" << c.name << "'";
    }
    // The round trip alone would also pass if the text were stored as bytes. This line shows that
    // plain text stays readable in the file.
    EXPECT_NE(hiveText().find("\"Text\"=sz:\"Metric Unit\""), std::string::npos) << hiveText();
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstCase)
{
    DWORD disposition = 0;
    HKEY key = createKey(kProductKey, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    setValue(key, L"CurrentLanguage", REG_SZ, textBytes(L"english", true));
    RegCloseKey(key);

    // The same path in other cases has to open the key made above. The disposition is the proof,
    // since creating a second key would also return success.
    key = createKey(L"SOFTWARE\\vortell\\VORTELL 2026\\qelvane", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    setValue(key, L"CURRENTLANGUAGE", REG_SZ, textBytes(L"german", true));
    RegCloseKey(key);

    // A third spelling, used in neither write, has to find the value. German shows that the second
    // write replaced the first and did not add a value beside it.
    EXPECT_EQ(readStoredValue(L"software\\VORTELL\\vortell 2026\\QELVANE", L"currentlanguage").data,
              textBytes(L"german", true));
    // The file keeps the spelling of the first write for both the key and the value name, even
    // though the later write used another.
    const std::string text = hiveText();
    EXPECT_NE(text.find("[Software\\Vortell\\Vortell 2026\\Qelvane]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"CurrentLanguage\""), std::string::npos) << text;
    EXPECT_EQ(text.find("CURRENTLANGUAGE"), std::string::npos) << text;
}

// Names are localized captions: case is ignored for every letter, as the
// registry does, and not for ASCII only.
TEST_F(RegistryTest, NamesIgnoreCaseBeyondAscii)
{
    // Each pair differs only in the case of its letters, in Latin, Cyrillic and Greek.
    const struct
    {
        const wchar_t* written;
        const wchar_t* asked;
    } names[] = {
        {L"Längenmaß", L"LÄNGENMAß"},
        {L"Глубина отверстия", L"ГЛУБИНА ОТВЕРСТИЯ"},
        {L"Ωμέγα", L"ωΜΈΓΑ"},
    };
    HKEY key = createKey(L"Software\\Vortell\\Réglages");
    // The value is the position in the table. If two names were taken for one, the later write
    // would replace the earlier number and a check below would fail.
    for (DWORD i = 0; i < std::size(names); ++i)
        setValue(key, names[i].written, REG_DWORD, bytesOf(i));
    RegCloseKey(key);

    for (DWORD i = 0; i < std::size(names); ++i)
        EXPECT_EQ(readStoredValue(L"SOFTWARE\\VORTELL\\RÉGLAGES", names[i].asked).data, bytesOf(i))
            << i;
    // The plain a is a different letter from the one with two dots, so ignoring case must not turn
    // into ignoring accents.
    EXPECT_EQ(readStoredValue(L"Software\\Vortell\\Réglages", L"Langenmaß").status,
              ERROR_FILE_NOT_FOUND)
        << "other letters stay other names";
}

TEST_F(RegistryTest, QueriesReportSizesAndShortBuffers)
{
    HKEY key = createKey(kProductKey);
    const std::vector<BYTE> data = textBytes(L"0.010000", true);
    setValue(key, L"Tolerance", REG_SZ, data);

    DWORD type = 0, size = 0;
    // With no buffer the call succeeds and gives only the type and the size needed.
    EXPECT_EQ(RegQueryValueExW(key, L"Tolerance", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, data.size());
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    // One byte too small is enough for a refusal. The size that goes in is the buffer's, and the
    // size that comes back is the value's, so a caller can allocate and ask again.
    std::vector<BYTE> small(data.size() - 1);
    size = static_cast<DWORD>(small.size());
    EXPECT_EQ(RegQueryValueExW(key, L"Tolerance", nullptr, nullptr, small.data(), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, data.size());

    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    // A buffer without its size is refused, since the call could not know how much fits into it.
    EXPECT_EQ(RegQueryValueExW(key, L"Tolerance", nullptr, nullptr, small.data(), nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeysAreCreatedEnumeratedAndDeleted)
{
    HKEY missing = nullptr;
    // A missing key is not created by opening it, which leaves the creation below to start from
    // nothing.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);

    for (const wchar_t* name : {L"Add-in", L"CommonSettings", L"bench"})
        RegCloseKey(createKey((std::wstring(kProductKey) + L"\\" + name).c_str()));

    HKEY product = nullptr;
    // The enumeration needs KEY_READ, and the RegDeleteValueW call further down needs
    // KEY_SET_VALUE.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ | KEY_SET_VALUE, &product),
              ERROR_SUCCESS);
    std::vector<std::wstring> names;
    // The loop has no bound of its own. It ends at ERROR_NO_MORE_ITEMS, and any other failure
    // leaves the test.
    for (DWORD index = 0;; ++index)
    {
        wchar_t name[64];
        // Set again in each pass, because the call replaces the room in the buffer with the length
        // of the name, null not counted. A size kept from the pass before could be too small for
        // the next name.
        DWORD size = 64;
        const LSTATUS status =
            RegEnumKeyExW(product, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(size, std::wcslen(name));
        names.emplace_back(name);
    }
    // The order is alphabetical with case ignored, not the order of creation. By character code
    // CommonSettings would come before bench.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Add-in", L"bench", L"CommonSettings"}));

    // Add-in needs seven characters with its null, so four are too few.
    wchar_t shortName[4];
    DWORD shortSize = 4;
    EXPECT_EQ(RegEnumKeyExW(product, 0, shortName, &shortSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);

    // A key that still has keys below it is not deleted, and the product key lies below this one.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Vortell"), ERROR_ACCESS_DENIED);
    // Deleting ignores case as well. The second call uses the original spelling and finds the key
    // gone.
    EXPECT_EQ(RegDeleteKeyW(product, L"BENCH"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(product, L"bench"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(product, L"nothing"), ERROR_FILE_NOT_FOUND);

    HKEY addin = nullptr;
    // Opened before the delete, so that the handle outlives its key.
    ASSERT_EQ(RegOpenKeyExW(product, L"Add-in", 0, KEY_SET_VALUE, &addin), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(product, L"Add-in"), ERROR_SUCCESS);
    // A handle to a deleted key stays a handle, but its key is gone.
    const DWORD value = 1;
    EXPECT_EQ(RegSetValueExW(addin, L"Late", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                             sizeof(value)),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(addin), ERROR_SUCCESS);
    // Closing works once, even for a deleted key. After that the value is no handle any more.
    EXPECT_EQ(RegCloseKey(addin), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(product), ERROR_SUCCESS);
}

// A handle allows what it was opened with and nothing more; a refused call
// changes nothing.
TEST_F(RegistryTest, AHandleAllowsOnlyTheAccessItWasOpenedWith)
{
    // The value and the subkey give Query and Enumerate something to find, so a refusal below can
    // come only from the access.
    HKEY key = createKey(kProductKey);
    setValue(key, L"Limit", REG_DWORD, bytesOf(DWORD{1}));
    RegCloseKey(key);
    RegCloseKey(createKey((std::wstring(kProductKey) + L"\\CommonSettings").c_str()));

    // The calls under test as values, so that each table row can pair one with an access and a
    // status.
    enum Call
    {
        Query,
        Set,
        DeleteValue,
        Enumerate
    };
    const auto call = [](HKEY handle, Call what)
    {
        // Set writes 2 over the stored 1, which makes a write that should have been refused
        // visible afterwards.
        const DWORD two = 2;
        DWORD size = 0;
        wchar_t name[64];
        DWORD nameSize = 64;
        switch (what)
        {
        case Query:
            return RegQueryValueExW(handle, L"Limit", nullptr, nullptr, nullptr, &size);
        case Set:
            return RegSetValueExW(handle, L"Limit", 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&two), sizeof two);
        case DeleteValue:
            return RegDeleteValueW(handle, L"Limit");
        case Enumerate:
            return RegEnumKeyExW(handle, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        }
        // Not reached for the four values of the enumeration, and -1 matches none of the statuses
        // in the table.
        return LSTATUS{-1};
    };
    struct Case
    {
        REGSAM access;
        Call call;
        LSTATUS status;
    };
    // KEY_READ includes querying and enumerating, and KEY_WRITE includes setting values. The
    // single rights show that neither reading right brings the other, and that the right to create
    // subkeys does not allow setting a value. A handle with no rights can still be opened, but not
    // queried.
    const Case cases[] = {
        {KEY_READ, Query, ERROR_SUCCESS},
        {KEY_READ, Enumerate, ERROR_SUCCESS},
        {KEY_READ, Set, ERROR_ACCESS_DENIED},
        {KEY_READ, DeleteValue, ERROR_ACCESS_DENIED},
        {KEY_WRITE, Query, ERROR_ACCESS_DENIED},
        {KEY_WRITE, Enumerate, ERROR_ACCESS_DENIED},
        {KEY_QUERY_VALUE, Enumerate, ERROR_ACCESS_DENIED},
        {KEY_ENUMERATE_SUB_KEYS, Query, ERROR_ACCESS_DENIED},
        {0, Query, ERROR_ACCESS_DENIED},
        {KEY_CREATE_SUB_KEY, Set, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases)
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, c.access, &handle),
                  ERROR_SUCCESS);
        EXPECT_EQ(call(handle, c.call), c.status) << "access " << c.access << ", call " << c.call;
        RegCloseKey(handle);
    }
    // Both refused changes were aimed at this value, a set to 2 and a delete. Finding 1 rules out
    // either of them.
    EXPECT_EQ(readStoredValue(kProductKey, L"Limit").data, bytesOf(DWORD{1}));

    // The key exists already, so this create call only opens it. The handle must still get just
    // the KEY_WRITE asked for and not full access.
    HKEY writer = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kProductKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &writer, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(call(writer, Set), ERROR_SUCCESS);
    EXPECT_EQ(call(writer, Query), ERROR_ACCESS_DENIED) << "a created key has the access asked for";
    // Comes last, because the calls above need the value to exist.
    EXPECT_EQ(call(writer, DeleteValue), ERROR_SUCCESS);
    RegCloseKey(writer);
    EXPECT_EQ(readStoredValue(kProductKey, L"Limit").status, ERROR_FILE_NOT_FOUND);
}

// The keys a value needs are made with it, keeping the case of those already there; a refused
// call makes none of them.
TEST_F(RegistryTest, ASubkeyValueIsSetWithTheKeysItNeeds)
{
    HKEY product = createKey(kProductKey);
    setValue(product, L"Kept", REG_DWORD, bytesOf(DWORD{1}));
    // The two paths differ only in the case of Settings. The first one creates the key, so its
    // spelling is the one to be kept.
    const std::wstring settings = std::wstring(kProductKey) + L"\\Settings\\Holes";
    const std::wstring upper = std::wstring(kProductKey) + L"\\SETTINGS\\Holes";

    struct Case
    {
        HKEY base;
        const wchar_t* subKey;
        std::wstring storedIn;
    };
    // The order matters: the first row makes Settings and Holes, and the next two have to find
    // them again. The second row also has doubled backslashes between and after the names, which
    // count as one or none. A null or empty subkey means the base key itself.
    const Case cases[] = {
        {HKEY_CURRENT_USER, settings.c_str(), settings},
        {product, L"SETTINGS\\\\Holes\\\\", settings},
        {HKEY_CURRENT_USER, upper.c_str(), settings},
        {product, nullptr, kProductKey},
        {product, L"", kProductKey},
    };
    DWORD count = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subKey ? c.subKey : L"(null)");
        // Each row writes its own number, 1 to 5, so a write that landed in another key would
        // leave an older number to be read here.
        ++count;
        ASSERT_EQ(RegSetKeyValueW(c.base, c.subKey, L"Count", REG_DWORD, &count, sizeof count),
                  ERROR_SUCCESS);
        EXPECT_EQ(readStoredValue(c.storedIn.c_str(), L"Count").data, bytesOf(count));
    }
    EXPECT_NE(hiveText().find("\\Settings\\Holes]"), std::string::npos) << hiveText();
    EXPECT_EQ(hiveText().find("SETTINGS"), std::string::npos);
    // The last two rows wrote into this key, and the value it had before must still be there.
    EXPECT_EQ(readStoredValue(kProductKey, L"Kept").data, bytesOf(DWORD{1}));

    HKEY reader = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &reader), ERROR_SUCCESS);
    // Two refusals for two reasons: a handle without write access, and null data with a size of
    // four. Both name a subkey that does not exist yet, so one made too early would be left behind
    // for the check below.
    EXPECT_EQ(RegSetKeyValueW(reader, L"Refused", L"Count", REG_DWORD, &count, sizeof count),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetKeyValueW(product, L"Refused", L"Count", REG_DWORD, nullptr, 4),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(reader);
    EXPECT_FALSE(qelvane::test::keyExists((std::wstring(kProductKey) + L"\\Refused").c_str()));

    // Its key is deleted while the handle is open. Setting a value below it must not bring the key
    // back.
    HKEY gone = createKey(L"Gone");
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Gone"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetKeyValueW(gone, L"Below", L"Count", REG_DWORD, &count, sizeof count),
              ERROR_KEY_DELETED);
    EXPECT_FALSE(qelvane::test::keyExists(L"Gone"));
    RegCloseKey(gone);
    RegCloseKey(product);
}

TEST_F(RegistryTest, DeletedValuesAreGone)
{
    HKEY key = createKey(kProductKey);
    setValue(key, L"Limit", REG_DWORD, {1, 0, 0, 0});
    // Deleted under another case and asked for through the same handle, so the handle has to see
    // the change without being opened again.
    EXPECT_EQ(RegDeleteValueW(key, L"LIMIT"), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Limit", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EachRootHasItsOwnHive)
{
    HKEY key = createKey(kProductKey);
    setValue(key, L"Where", REG_SZ, textBytes(L"user", true));
    RegCloseKey(key);
    HKEY chars = nullptr;
    // The key exists only under the current user. Finding it under either of the other roots would
    // mean that they share its file.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &chars),
              ERROR_FILE_NOT_FOUND);
    HKEY classes = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kProductKey, 0, KEY_READ, &classes),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, TheRootFolderIsReadAtEveryCall)
{
    RegCloseKey(createKey(kProductKey));
    {
        // While this second root stands, the same path leads to an empty registry. When it goes
        // out of scope the first root is used again and its key is back, so neither call may rely
        // on a root remembered from before.
        qelvane::test::TempPlatformRoot other;
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
    }
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AnUnreadableHiveIsNeitherReadNorOverwritten)
{
    // Makes the folder and a valid hive first. The next write replaces its whole text.
    RegCloseKey(createKey(kProductKey));
    const auto hive = m_root.path() / "registry" / "HKEY_CURRENT_USER.hive";
    std::ofstream(hive) << "not a hive\n";

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &key), ERROR_BADDB);
    // Creating a key fails too. Starting from an empty hive here would overwrite a file that
    // someone might still repair.
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(hiveText(), "not a hive\n");
}

// Another writer's hive of the same size, even with the same file, is what the next call reads.
TEST_F(RegistryTest, AHiveRewrittenBehindTheCallsIsReadAsItIsNow)
{
    HKEY key = createKey(kProductKey);
    setValue(key, L"Count", REG_DWORD, bytesOf(DWORD{1}));
    // Reads once before the file changes, so anything kept from this read would be out of date at
    // the next one.
    ASSERT_EQ(readStoredValue(kProductKey, L"Count").data, bytesOf(DWORD{1}));

    std::string text = hiveText();
    const std::size_t at = text.find("dword:1");
    ASSERT_NE(at, std::string::npos);
    // The text dword: has six characters, so the digit stands six places after the start of the
    // match. One digit replaces another, and the file size stays the same.
    text[at + 6] = '2';
    // Opening for both reading and writing does not empty the file or make a new one. The text
    // goes over the old bytes, so neither the size nor the file's identity gives the change away.
    std::fstream(m_root.path() / "registry" / "HKEY_CURRENT_USER.hive",
                 std::ios::binary | std::ios::in | std::ios::out)
        << text;

    EXPECT_EQ(readStoredValue(kProductKey, L"Count").data, bytesOf(DWORD{2}));
    RegCloseKey(key);
}

// Hive files that the registry calls could never have written: each is refused whole, never
// read in part, and left as it is by a later change.
TEST_F(RegistryTest, AHiveHoldingWhatTheCallsCannotMakeIsRefusedAndKept)
{
    using namespace std::string_literals;
    // One K and 512 more make 513 levels, one more than the 512 that a registry key path may have.
    std::string deepPath = "K";
    for (std::size_t depth = 1; depth <= 512; ++depth)
        deepPath += "\\K";
    // Every body is wrong in one way. The text with a raw null needs the s suffix, as it would
    // otherwise end at the null. The string with the two raw bytes is split before its e, which
    // would otherwise be read as part of the hexadecimal escape.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a backslash in a key name", "[A{U+5C}]\n[A{U+5C}\\B]\n"},
        {"a key name that is only a backslash", "[{U+5C}]\n"},
        {"nulls in key names", "[{U+0}x]\n[{U+0}y]\n"},
        {"a null in a value name", "[K]\n\"a\\x{0}b\"=dword:1\n"},
        {"a raw control character in a key name", "[A\x01]\n"},
        {"a raw control character in a value name", "[K]\n\"a\x1f\"=dword:1\n"},
        {"a raw tab in text", "[K]\n\"a\"=sz:\"x\ty\"\n"},
        {"a raw null in text", "[K]\n\"a\"=sz:\"x\0y\"\n"s},
        {"invalid UTF-8 in a key name", "[gr\xF6\xDF"
                                        "e]\n"},
        {"invalid UTF-8 in a value name", "[K]\n\"\xC3\"=dword:1\n"},
        {"invalid UTF-8 in text", "[K]\n\"a\"=sz:\"\xFF\xFE\"\n"},
        {"an encoded surrogate in text", "[K]\n\"a\"=sz:\"\xED\xA0\x80\"\n"},
        {"keys nested deeper than the registry allows", "[" + deepPath + "]\n"},
    };
    const auto hive = m_root.path() / "registry" / "HKEY_CURRENT_USER.hive";
    for (const auto& [fault, body] : cases)
    {
        SCOPED_TRACE(fault);
        // The first line is the valid heading, so it is the body that has to cause the refusal.
        const std::string text = "qelvane registry hive 1\n" + body;
        // No registry call has succeeded in this root yet, so the folder may not exist.
        std::filesystem::create_directories(hive.parent_path());
        std::ofstream(hive, std::ios::binary | std::ios::trunc) << text;
        HKEY key = nullptr;
        // Some bodies hold no key K. A missing key would give ERROR_FILE_NOT_FOUND, so ERROR_BADDB
        // shows that the file was refused before any key was looked up.
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_READ, &key), ERROR_BADDB);
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Other", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_BADDB);
        EXPECT_EQ(hiveText(), text);
    }
}

// Every character that a key name, a value name or a text can hold through the calls comes
// back the same after a save: control characters, braces, quotes, lone surrogates and
// wide characters beyond Unicode included.
TEST_F(RegistryTest, EveryCharacterRoundTripsInNamesAndText)
{
    std::wstring every;
    // Starts at 1 because a null would end the name. The character with code c ends up at position
    // c - 1, which the substr call below relies on. Going up to 0x10FFFF needs a wchar_t of 32
    // bits.
    for (wchar_t c = 1; c <= 0x10FFFF; ++c)
        every += c;
    every += static_cast<wchar_t>(0x110000);
    every += static_cast<wchar_t>(0x7FFFFFFF);
    every += static_cast<wchar_t>(-1);
    std::wstring keyName = every;
    // A backslash would split the name into several nested keys.
    std::erase(keyName, L'\\');

    // One key named with every character but the separator, enumerated back.
    HKEY parent = createKey(L"Chars");
    RegCloseKey(createKey((L"Chars\\" + keyName).c_str()));
    // One more than the name, for the null.
    std::vector<wchar_t> buffer(keyName.size() + 1);
    DWORD nameSize = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(
        RegEnumKeyExW(parent, 0, buffer.data(), &nameSize, nullptr, nullptr, nullptr, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(parent);
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both strings of more than
    // a million characters on a failure.
    EXPECT_TRUE(std::wstring(buffer.data(), nameSize) == keyName) << "the key name changed";

    // A value named with every character, holding every character as text, in another hive.
    HKEY chars = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Chars", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &chars, nullptr),
              ERROR_SUCCESS);
    // Texts with characters that are no scalar value are kept as bytes (see above).
    std::wstring text = every.substr(0, 0x10FFFF);
    std::erase_if(text, [](wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; });
    setValue(chars, every.c_str(), REG_SZ, textBytes(text, true));
    RegCloseKey(chars);
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Chars", 0, KEY_READ, &chars), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // The first call asks for the size, the second fetches the data into a buffer of just that
    // size.
    ASSERT_EQ(RegQueryValueExW(chars, every.c_str(), nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    std::vector<BYTE> data(size);
    ASSERT_EQ(RegQueryValueExW(chars, every.c_str(), nullptr, &type, data.data(), &size),
              ERROR_SUCCESS);
    RegCloseKey(chars);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_TRUE(data == textBytes(text, true)) << "the text changed";
    // The data would also match if the text had been stored as bytes, so the file is searched for
    // the text form.
    EXPECT_NE(FileBytes(m_root.path() / "registry" / "HKEY_LOCAL_MACHINE.hive").find("=sz:\""),
              std::string::npos)
        << "the text is kept as text";
}

TEST_F(RegistryTest, ASetThatCannotBeSavedFailsAndChangesNothing)
{
    HKEY key = createKey(kProductKey);
    setValue(key, L"Kept", REG_DWORD, bytesOf(DWORD{1}));
    const std::string before = hiveText();
    // Where the save writes its temporary file, a folder stands in the way.
    std::filesystem::create_directory(m_root.path() / "registry" / "HKEY_CURRENT_USER.hive.tmp");

    const DWORD changed = 2;
    // The key, the value and the handle are in order here, so the error can come only from the
    // save.
    EXPECT_EQ(RegSetValueExW(key, L"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&changed),
                             sizeof(changed)),
              ERROR_CANTWRITE);
    EXPECT_EQ(hiveText(), before);
    // The handle's key is read again after the failure: neither the file nor a later read may show
    // the 2.
    EXPECT_EQ(readStoredValue(kProductKey, L"Kept").data, bytesOf(DWORD{1}));
    RegCloseKey(key);
}

// Changes that change nothing (a missing value deleted, a key that exists created) and one
// that cannot be saved, in a row: each later call works on the hive as it was last saved.
TEST_F(RegistryTest, ChangesRefusedOrUnsavedLeaveTheSavedHiveToTheNextCalls)
{
    HKEY key = createKey(kProductKey);
    setValue(key, L"Kept", REG_DWORD, bytesOf(DWORD{1}));
    // The first of the changes that change nothing. It fails, while creating an existing key just
    // after it succeeds, and both leave the saved hive as it was.
    EXPECT_EQ(RegDeleteValueW(key, L"Missing"), ERROR_FILE_NOT_FOUND);
    DWORD disposition = 0;
    RegCloseKey(createKey(kProductKey, &disposition));
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    const std::filesystem::path blocker = m_root.path() / "registry" / "HKEY_CURRENT_USER.hive.tmp";
    std::filesystem::create_directory(blocker);
    const DWORD lost = 2;
    EXPECT_EQ(RegSetValueExW(key, L"Lost", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&lost),
                             sizeof(lost)),
              ERROR_CANTWRITE);
    // With the folder gone the temporary file can be written again, so the next set succeeds.
    std::filesystem::remove(blocker);

    // This save would also write Lost if the failed call had left it in memory. The search of the
    // file below looks for that.
    setValue(key, L"Added", REG_DWORD, bytesOf(DWORD{3}));
    EXPECT_EQ(readStoredValue(kProductKey, L"Kept").data, bytesOf(DWORD{1}));
    EXPECT_EQ(readStoredValue(kProductKey, L"Added").data, bytesOf(DWORD{3}));
    EXPECT_EQ(hiveText().find("Lost"), std::string::npos);
    RegCloseKey(key);
}

// A save killed after writing the temporary file but before renaming it.
TEST_F(RegistryTest, AnInterruptedSaveLeavesThePreviousHiveWhole)
{
    HKEY key = createKey(kProductKey);
    setValue(key, L"Kept", REG_SZ, textBytes(L"before", true));
    const std::string before = hiveText();

    // The child gets a copy of the open handle and of the environment, so it saves to the same
    // hive as the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Set only in the child, so the saves of the parent further down are not interrupted.
        const qelvane::test::ScopedEnvironmentVariable fault("QELVANE_REGISTRY_FAULT",
                                                             "kill-before-rename");
        const DWORD value = 7;
        RegSetValueExW(key, L"Lost", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
        // Reached only if the save was not killed, and the signal check in the parent then fails.
        // _exit skips the destructors, so the child does not clean up the root that the parent
        // still uses.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the save was not interrupted";

    EXPECT_EQ(hiveText(), before);
    // The leftover file shows that the kill came after the writing, and the unchanged hive shows
    // that it came before the renaming.
    EXPECT_TRUE(std::filesystem::exists(m_root.path() / "registry" / "HKEY_CURRENT_USER.hive.tmp"));
    EXPECT_EQ(readStoredValue(kProductKey, L"Kept").data, textBytes(L"before", true));
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Lost", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);

    // A leftover temporary file must not block the next save, unlike the folder in the tests
    // above.
    setValue(key, L"After", REG_SZ, textBytes(L"saved", true));
    EXPECT_EQ(readStoredValue(kProductKey, L"After").data, textBytes(L"saved", true));
    EXPECT_EQ(readStoredValue(kProductKey, L"Kept").data, textBytes(L"before", true));
    RegCloseKey(key);
}

// Readers take no lock: each read, made while another process saves again and again, finds a
// whole hive, and never one older than a read before it found.
TEST_F(RegistryTest, ReadsWhileAnotherProcessSavesSeeWholeHivesInOrder)
{
    HKEY key = createKey(kProductKey);
    setValue(key, L"Kept", REG_SZ, textBytes(L"before", true));
    // Starts at 0, so that the parent's first read succeeds even if the child has not saved yet.
    setValue(key, L"Count", REG_DWORD, bytesOf(DWORD{0}));
    constexpr DWORD saves = 200;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        bool ok = true;
        // The loop stops at the first failed save, and the exit code carries this to the parent,
        // since a failed check in the child would not be reported there.
        for (DWORD i = 1; ok && i <= saves; ++i)
            ok = RegSetValueExW(key, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i),
                                sizeof(i)) == ERROR_SUCCESS;
        _exit(ok ? 0 : 1);
    }
    DWORD seen = 0;
    int status = 0;
    bool childDone = false;
    while (!childDone)
    {
        // With WNOHANG this returns 0 while the child still runs. It is asked before the read, so
        // the last pass reads after the child has ended and must see the final count.
        childDone = waitpid(child, &status, WNOHANG) == child;
        DWORD count = 0;
        // Set again in each pass, since the call writes the value's size into it.
        DWORD size = sizeof(count);
        ASSERT_EQ(RegQueryValueExW(key, L"Count", nullptr, nullptr, reinterpret_cast<BYTE*>(&count),
                                   &size),
                  ERROR_SUCCESS);
        // Counts may be skipped or repeated, as in 3, 3, 7, but a smaller one would mean that an
        // older hive came back.
        ASSERT_GE(count, seen);
        seen = count;
        ASSERT_EQ(readStoredValue(kProductKey, L"Kept").data, textBytes(L"before", true));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Holds only because the loop makes one more read after the child's end.
    EXPECT_EQ(seen, saves);
    RegCloseKey(key);
}

TEST_F(RegistryTest, TwoProcessesSavingDifferentValuesLoseNeither)
{
    // Made before the forks, so both children only open the key and compete over values alone.
    RegCloseKey(createKey(kProductKey));
    constexpr int valuesPerProcess = 60;
    std::vector<pid_t> children;
    for (const wchar_t* prefix : {L"First", L"Second"})
    {
        // Both children are started before either is waited for, so their saves can overlap.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            HKEY key = nullptr;
            bool ok =
                RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_WRITE, &key) == ERROR_SUCCESS;
            // Each set is a save of its own, which gives the two processes 60 chances each to
            // write over the other's work.
            for (DWORD i = 0; ok && i < valuesPerProcess; ++i)
            {
                const std::wstring name = prefix + std::to_wstring(i);
                ok = RegSetValueExW(key, name.c_str(), 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&i), sizeof(i)) == ERROR_SUCCESS;
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children)
    {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All 120 values have to be there with their own numbers. A process that saved from a hive
    // read before the other's last save would have dropped that value.
    for (const wchar_t* prefix : {L"First", L"Second"})
    {
        for (DWORD i = 0; i < valuesPerProcess; ++i)
        {
            const std::wstring name = prefix + std::to_wstring(i);
            EXPECT_EQ(readStoredValue(kProductKey, name.c_str()).data, bytesOf(i)) << name;
        }
    }
}
} // namespace
