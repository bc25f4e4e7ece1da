/*
 * Runs settings keys against a registry kept in files under a temporary platform root, so a test
 * can inspect the stored bytes or block the storage. Values are first added to a key with a
 * default, then changed, saved and loaded again through a second key object; what the second
 * object reports can then come only from the registry or from its own defaults. Most tests share
 * AllKinds for this, with kDefaults and kChanged as the two sets to tell apart. The last tests
 * cover the common settings and exact string comparison.
 */
#include "CColorValue.h"
#include "CCommonRegSetting.h"
#include "CIntValue.h"
#include "CSettingsKey.h"
#include "CStringEquals.h"
#include "CStringValue.h"

#include "RegistryData.h"
#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qelvane::test::bytesOf;
using qelvane::test::keyExists;
using qelvane::test::kProductKey;
using qelvane::test::readStoredValue;
using qelvane::test::StoredValue;
using qelvane::test::textBytes;
using qelvane::test::writeStoredValue;

const CString kTestKeyPath = CString(kProductKey) + L"\\SettingsTest";

// Cuts each wide character down to a char, which suits the plain ASCII value names shown in traces
// but not text in general.
std::string Narrow(LPCWSTR text)
{
    return std::string(text, text + std::wcslen(text));
}

// One key holding a value of every kind, with the given defaults.
struct AllKinds
{
    CString text;
    int number;
    COLORREF colour;
    double real;
    POINT point;
    RECT rect;

    // Gives the key its values together with their defaults. SetIn and From use the same names,
    // which must match exactly, or a setter or getter would miss its value.
    void AddTo(CSettingsKey& key) const
    {
        key.AddStringValue(L"Text", text);
        key.AddIntValue(L"Number", number);
        key.AddColorValue(L"Colour", colour);
        key.AddDoubleValue(L"Real", real);
        key.AddPointValue(L"Point", point);
        key.AddRectValue(L"Rect", rect);
    }

    void SetIn(CSettingsKey& key) const
    {
        key.SetStringValue(L"Text", text);
        key.SetIntValue(L"Number", number);
        key.SetColorValue(L"Colour", colour);
        key.SetDoubleValue(L"Real", real);
        key.SetPointValue(L"Point", point);
        key.SetRectValue(L"Rect", rect);
    }

    static AllKinds From(const CSettingsKey& key)
    {
        // These start values differ from kDefaults in each member, so a getter that finds nothing
        // and leaves its output alone shows up in a comparison with the defaults.
        AllKinds read{L"unset", -1, 0, -1.0, {-1, -1}, {-1, -1, -1, -1}};
        key.GetStringValue(L"Text", &read.text);
        key.GetIntValue(L"Number", &read.number);
        key.GetColorValue(L"Colour", &read.colour);
        key.GetDoubleValue(L"Real", &read.real);
        key.GetPointValue(L"Point", &read.point);
        key.GetRectValue(L"Rect", &read.rect);
        return read;
    }
};

// Compares the double for exact equality too, because it is stored as its raw bytes and must come
// back unchanged.
void ExpectSame(const AllKinds& actual, const AllKinds& expected)
{
    EXPECT_STREQ(actual.text, expected.text);
    EXPECT_EQ(actual.number, expected.number);
    EXPECT_EQ(actual.colour, expected.colour);
    EXPECT_EQ(actual.real, expected.real);
    EXPECT_EQ(actual.point.x, expected.point.x);
    EXPECT_EQ(actual.point.y, expected.point.y);
    EXPECT_EQ(actual.rect.left, expected.rect.left);
    EXPECT_EQ(actual.rect.top, expected.rect.top);
    EXPECT_EQ(actual.rect.right, expected.rect.right);
    EXPECT_EQ(actual.rect.bottom, expected.rect.bottom);
}

// The members of the point and the rectangle differ from each other, so swapped coordinates would
// be noticed.
const AllKinds kDefaults{L"default", 7, RGB(1, 2, 3), 0.5, {1, 2}, {1, 2, 3, 4}};
// Takes values that are easy to damage: a letter outside ASCII, negative numbers, a small fraction
// and both ends of the int range. The lowest int is written as -2147483647 - 1 because 2147483648
// alone does not fit an int.
const AllKinds kChanged{L"Zweite Wahl \u00e9", -123456,
                        RGB(200, 100, 50),     -2.0625e-7,
                        {-40, 2147483647},     {-1, -2147483647 - 1, 640, 480}};

// Each test gets a temporary root of its own, and with it a registry that holds nothing from other
// tests.
class SettingsTest : public ::testing::Test
{
protected:
    qelvane::test::TempPlatformRoot m_root;
};
} // namespace

TEST_F(SettingsTest, EveryKindRoundTripsInItsStoredForm)
{
    {
        CSettingsKey key(L"SettingsTest", kTestKeyPath);
        kDefaults.AddTo(key);
        kChanged.SetIn(key);
        ASSERT_TRUE(key.Save());
    }

    // The registry holds an unsigned DWORD, so a negative number is stored as its two's
    // complement: -123456 becomes 0xFFFE1DC0.
    const DWORD number = static_cast<DWORD>(kChanged.number);
    const struct
    {
        LPCWSTR name;
        DWORD type;
        std::vector<BYTE> data;
    } expected[] = {
        {L"Text", REG_SZ, textBytes(kChanged.text.GetString())},
        {L"Number", REG_DWORD, bytesOf(number)},
        {L"Colour", REG_DWORD, bytesOf(kChanged.colour)},
        {L"Real", REG_BINARY, bytesOf(kChanged.real)},
        {L"Point", REG_SZ, textBytes(L"-40 2147483647")},
        {L"Rect", REG_SZ, textBytes(L"-1 -2147483648 640 480")},
    };
    for (const auto& value : expected)
    {
        SCOPED_TRACE(Narrow(value.name));
        const StoredValue stored = readStoredValue(kTestKeyPath, value.name);
        ASSERT_EQ(stored.status, ERROR_SUCCESS);
        EXPECT_EQ(stored.type, value.type);
        EXPECT_EQ(stored.data, value.data);
    }

    // Starts from kDefaults, so getting kChanged back proves that Load replaced the values.
    CSettingsKey reread(L"SettingsTest", kTestKeyPath);
    kDefaults.AddTo(reread);
    EXPECT_TRUE(reread.Load());
    ExpectSame(AllKinds::From(reread), kChanged);
}

// Load creates the key itself but writes no values into it, so "Text" is still not found
// afterwards. A key that was missing counts as success.
TEST_F(SettingsTest, LoadingAMissingKeyCreatesItAndKeepsEveryDefault)
{
    ASSERT_FALSE(keyExists(kTestKeyPath));
    CSettingsKey key(L"SettingsTest", kTestKeyPath);
    kDefaults.AddTo(key);

    EXPECT_TRUE(key.Load());

    EXPECT_TRUE(keyExists(kTestKeyPath));
    EXPECT_EQ(readStoredValue(kTestKeyPath, L"Text").status, ERROR_FILE_NOT_FOUND);
    ExpectSame(AllKinds::From(key), kDefaults);
}

// Numbers and colours need 4 bytes and doubles 8; shorter, longer and empty data are tried. Load
// still succeeds, as bad data in one value is no failure of the key.
TEST_F(SettingsTest, StoredDataOfTheWrongSizeKeepsTheDefault)
{
    const BYTE twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const struct
    {
        LPCWSTR name;
        DWORD size;
    } cases[] = {{L"Number", 2}, {L"Number", 8}, {L"Colour", 3}, {L"Colour", 12},
                 {L"Real", 4},   {L"Real", 12},  {L"Real", 0}};
    for (const auto& stored : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << Narrow(stored.name) << " of " << stored.size << " bytes");
        // The key is not emptied between passes, so values stored earlier remain beside the new
        // one; they too are of a wrong size and must leave their defaults in place.
        ASSERT_EQ(
            writeStoredValue(kTestKeyPath, stored.name, REG_BINARY, bytesOf(twelve, stored.size)),
            ERROR_SUCCESS);
        CSettingsKey key(L"SettingsTest", kTestKeyPath);
        kDefaults.AddTo(key);
        EXPECT_TRUE(key.Load());
        ExpectSame(AllKinds::From(key), kDefaults);
    }
}

// A text with too few numbers fills the members from the front, and the rest keep their defaults:
// "25" sets x and leaves y at 2, and "10 20 x" sets left and top but stops at the x, leaving right
// at 3 and bottom at 4.
TEST_F(SettingsTest, PointsAndTextsReadWhatTheStoredTextHolds)
{
    ASSERT_EQ(writeStoredValue(kTestKeyPath, L"Text", REG_SZ, textBytes(L"abc", false)),
              ERROR_SUCCESS);
    ASSERT_EQ(writeStoredValue(kTestKeyPath, L"Point", REG_SZ, textBytes(L"25")), ERROR_SUCCESS);
    ASSERT_EQ(writeStoredValue(kTestKeyPath, L"Rect", REG_SZ, textBytes(L"10 20 x")),
              ERROR_SUCCESS);

    CSettingsKey key(L"SettingsTest", kTestKeyPath);
    kDefaults.AddTo(key);
    key.Load();

    const AllKinds read = AllKinds::From(key);
    EXPECT_STREQ(read.text, L"abc");
    EXPECT_EQ(read.point.x, 25);
    EXPECT_EQ(read.point.y, kDefaults.point.y);
    EXPECT_EQ(read.rect.left, 10);
    EXPECT_EQ(read.rect.top, 20);
    EXPECT_EQ(read.rect.right, kDefaults.rect.right);
    EXPECT_EQ(read.rect.bottom, kDefaults.rect.bottom);
}

// Get and set both reach the value added last, which goes from 2 to 5, while the older one stays
// at 1. Save writes the newer first and the older over it, so the registry ends up with 1.
TEST_F(SettingsTest, TheNewerOfTwoValuesOfOneNameIsReachedButTheOlderIsStoredLast)
{
    CSettingsKey key(L"SettingsTest", kTestKeyPath);
    key.AddIntValue(L"Limit", 1);
    key.AddIntValue(L"Limit", 2);

    int limit = 0;
    key.GetIntValue(L"Limit", &limit);
    EXPECT_EQ(limit, 2);
    key.SetIntValue(L"Limit", 5);
    key.GetIntValue(L"Limit", &limit);
    EXPECT_EQ(limit, 5);

    ASSERT_TRUE(key.Save());
    EXPECT_EQ(readStoredValue(kTestKeyPath, L"Limit").data, bytesOf(DWORD{1}));
}

// A getter with the wrong case or the wrong type leaves its output alone, so the -1 stays. A
// setter of the wrong type changes nothing either: the 9.0 is dropped and the number remains 4.
TEST_F(SettingsTest, LookupsMatchNamesAndTypesExactly)
{
    CSettingsKey key(L"SettingsTest", kTestKeyPath);
    key.AddIntValue(L"Limit", 4);
    key.AddStringValue(L"limit", L"lower");

    int number = -1;
    key.GetIntValue(L"LIMIT", &number);
    EXPECT_EQ(number, -1);
    double real = -1.0;
    key.GetDoubleValue(L"Limit", &real);
    EXPECT_EQ(real, -1.0);
    key.SetDoubleValue(L"Limit", 9.0);
    key.GetIntValue(L"Limit", &number);
    EXPECT_EQ(number, 4);

    // "limit" is a value of its own here, but the registry's name for both is the same.
    ASSERT_TRUE(key.Save());
    // The older "Limit" is stored last and overwrites the text of "limit", so the one registry
    // value is a DWORD.
    const StoredValue stored = readStoredValue(kTestKeyPath, L"LIMIT");
    EXPECT_EQ(stored.type, REG_DWORD);
}

TEST_F(SettingsTest, ChildKeysAreSearchedLoadedAndSavedAtTheirOwnPath)
{
    const CString childPath = CString(kProductKey) + L"\\Child";
    ASSERT_EQ(writeStoredValue(childPath, L"Depth", REG_DWORD, bytesOf(DWORD{42})), ERROR_SUCCESS);

    CSettingsKey key(L"SettingsTest", kTestKeyPath);
    auto* child = new CSettingsKey(L"Child", childPath);
    child->AddIntValue(L"Depth", 3);
    key.AddChild(child);
    key.AddChild(new CColorValue(L"Edge", RGB(9, 9, 9)));

    EXPECT_TRUE(key.Load());
    int depth = 0;
    // Asks the parent, which passes the search on to its children. The 42 shows that the parent's
    // Load reached the child as well, whose default was 3.
    key.GetIntValue(L"Depth", &depth);
    EXPECT_EQ(depth, 42);
    EXPECT_EQ(key.FindValue(L"Missing"), nullptr);
    ASSERT_NE(key.FindValue(L"Edge"), nullptr);
    // A colour value and a key are both added through AddChild; the runtime class tells them
    // apart.
    EXPECT_TRUE(key.FindValue(L"Edge")->IsKindOf(RUNTIME_CLASS(CSettingsValue)));
    EXPECT_FALSE(key.FindValue(L"Edge")->IsKindOf(RUNTIME_CLASS(CSettingsKey)));

    key.SetIntValue(L"Depth", 7);
    EXPECT_TRUE(key.Save());
    const StoredValue saved = readStoredValue(childPath, L"Depth");
    ASSERT_EQ(saved.status, ERROR_SUCCESS);
    EXPECT_EQ(saved.data, bytesOf(DWORD{7}));
    // The child's value must go to the child's path only and leave no copy under the parent's.
    EXPECT_EQ(readStoredValue(kTestKeyPath, L"Depth").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(SettingsTest, LoadAndSaveReportAKeyThatCannotBeOpened)
{
    // A plain file where the registry's hive folder belongs: no key can be opened.
    std::ofstream(m_root.path() / "registry") << "not a folder";

    CSettingsKey key(L"SettingsTest", kTestKeyPath);
    kDefaults.AddTo(key);
    EXPECT_FALSE(key.Load());
    // A failed Load must leave the values as they were.
    ExpectSame(AllKinds::From(key), kDefaults);
    EXPECT_FALSE(key.Save());
}

TEST_F(SettingsTest, SaveReportsValuesThatCannotBeWritten)
{
    // This first Save puts kDefaults into the registry, so that there is an earlier state to find
    // again after the failed one.
    CSettingsKey key(L"SettingsTest", kTestKeyPath);
    kDefaults.AddTo(key);
    ASSERT_TRUE(key.Save());
    // The key still opens, but the registry can no longer store a change: where
    // it writes the new hive before renaming it, a folder stands in the way.
    std::filesystem::create_directory(m_root.path() / "registry" / "HKEY_CURRENT_USER.hive.tmp");
    // Opening the key first shows that the failure below comes from writing. The caller has to
    // close the handle that OpenKey returns.
    HKEY opened = key.OpenKey();
    ASSERT_NE(opened, nullptr);
    RegCloseKey(opened);

    kChanged.SetIn(key);
    EXPECT_FALSE(key.Save());

    // Takes kChanged as its defaults, so kDefaults can only come from the registry: the failed
    // Save left the stored values intact.
    CSettingsKey reread(L"SettingsTest", kTestKeyPath);
    kChanged.AddTo(reread);
    reread.Load();
    ExpectSame(AllKinds::From(reread), kDefaults);
}

TEST_F(SettingsTest, CommonSettingsReadTheCurrentLanguage)
{
    const CString path = CString(kProductKey) + L"\\CommonSettings";
    {
        // No Load is called: construction alone adds CurrentLanguage with an empty default and
        // creates the key. "unset" turning into an empty text shows that the value exists.
        CCommonRegSetting absent;
        CString language = L"unset";
        absent.GetStringValue(L"CurrentLanguage", &language);
        EXPECT_STREQ(language, L"");
        EXPECT_STREQ(absent.GetName(), L"CommonSettings");
        EXPECT_STREQ(absent.GetFullPath(), path);
    }
    EXPECT_TRUE(keyExists(path));

    {
        CCommonRegSetting writer;
        writer.SetStringValue(L"CurrentLanguage", L"german");
        EXPECT_TRUE(writer.Save());
    }
    // Again without a Load, so the constructor itself must have read the language that the writer
    // stored.
    CCommonRegSetting reader;
    CString language;
    reader.GetStringValue(L"CurrentLanguage", &language);
    EXPECT_STREQ(language, L"german");
    EXPECT_TRUE(reader.IsKindOf(RUNTIME_CLASS(CSettingsKey)));
    // CreateObject returns a new heap object that the caller owns; deleting it as a CObject works
    // because CObject's destructor is virtual.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CCommonRegSetting)->CreateObject());
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CCommonRegSetting)));
}

// Case and trailing blanks both count, and two empty texts are equal.
TEST(StringEquals, ComparesExactly)
{
    EXPECT_TRUE(CStringEquals(L"Metric Unit", L"Metric Unit"));
    EXPECT_FALSE(CStringEquals(L"Metric Unit", L"metric unit"));
    EXPECT_FALSE(CStringEquals(L"Metric Unit", L"Metric Unit "));
    EXPECT_TRUE(CStringEquals(L"", L""));
}
