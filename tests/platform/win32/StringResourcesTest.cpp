/*
 * Checks LoadStringW against the strings of s_english and of a small library that the last test
 * loads itself: the returned length, truncation, the errors for a missing id or table, and a
 * module that was unloaded.
 */
#include <windows.h>

#include <EnglishModuleTest.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using StringResourcesTest = qelvane::test::EnglishModuleTest;

TEST_F(StringResourcesTest, LoadsStringsOfTheLanguageModule)
{
    wchar_t buffer[64];
    EXPECT_EQ(LoadStringW(s_english, 54, buffer, 64), 11);
    EXPECT_STREQ(buffer, L"Metric Unit");
    EXPECT_EQ(LoadStringW(s_english, 57, buffer, 64), 12);
    EXPECT_STREQ(buffer, L"DocumentUnit");
    EXPECT_EQ(LoadStringW(s_english, 61570, buffer, 64), 7);
    EXPECT_STREQ(buffer, L"sextant");
}

TEST_F(StringResourcesTest, TruncatesOrHandsOutTheTextItself)
{
    wchar_t buffer[5];
    // The size counts the null: 5 leaves room for 4 characters.
    EXPECT_EQ(LoadStringW(s_english, 54, buffer, 5), 4);
    EXPECT_STREQ(buffer, L"Metr");

    // With size 0 the buffer argument is the address of a pointer, which is set to the stored
    // text. That text need not end in a null, so the returned 11 gives its length.
    const wchar_t* text = nullptr;
    EXPECT_EQ(LoadStringW(s_english, 54, reinterpret_cast<LPWSTR>(&text), 0), 11);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, 11), L"Metric Unit");
}

TEST_F(StringResourcesTest, MissingStringsAndModulesGiveAnEmptyText)
{
    HMODULE withoutResources = GetModuleHandleW(nullptr);
    struct Case
    {
        HINSTANCE module;
        UINT id;
        DWORD error;
    };
    // A module with strings but not this id gives the name error; one without a string table gives
    // the type error. A null module means the executable.
    const Case cases[] = {
        {s_english, 1, ERROR_RESOURCE_NAME_NOT_FOUND},
        {nullptr, 54, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {withoutResources, 54, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const Case& c : cases)
    {
        wchar_t buffer[8] = L"stale";
        EXPECT_EQ(LoadStringW(c.module, c.id, buffer, 8), 0) << c.id;
        EXPECT_STREQ(buffer, L"");
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(StringResourcesTest, AModulesTextsGoWithTheModule)
{
    const std::wstring path =
        (std::filesystem::path(TEST_MODULE_FOLDER) / "w32testmod.so").wstring();
    // The second pass shows that the texts come back when the module is loaded again after
    // unloading.
    for (int load = 0; load < 2; ++load)
    {
        HMODULE module = LoadLibraryW(path.c_str());
        ASSERT_NE(module, nullptr);
        wchar_t buffer[32];
        EXPECT_EQ(LoadStringW(module, 7, buffer, 32), 20);
        EXPECT_STREQ(buffer, L"from the test module");
        ASSERT_TRUE(FreeLibrary(module));
        EXPECT_EQ(LoadStringW(module, 7, buffer, 32), 0) << "read from an unloaded module";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    }
}
} // namespace
