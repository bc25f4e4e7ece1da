#include <win32/resources.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

class StringResourcesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const char* stage = std::getenv("QELVANE_STAGE_DIR");
        ASSERT_NE(stage, nullptr) << "QELVANE_STAGE_DIR is set by ctest";
        const fs::path path = fs::path(stage) / "Lang" / "english" / "velmorra.so";
        english = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(english, nullptr) << path;
    }
    static void TearDownTestSuite()
    {
        if (english)
            FreeLibrary(english);
        english = nullptr;
    }

    static HMODULE english;
};

HMODULE StringResourcesTest::english = nullptr;

TEST_F(StringResourcesTest, LoadsStringsOfTheLanguageModule)
{
    wchar_t buffer[64];
    EXPECT_EQ(LoadStringW(english, 54, buffer, 64), 11);
    EXPECT_STREQ(buffer, L"Metric Unit");
    EXPECT_EQ(LoadStringW(english, 57, buffer, 64), 12);
    EXPECT_STREQ(buffer, L"DocumentUnit");
    EXPECT_EQ(LoadStringW(english, 61570, buffer, 64), 7);
    EXPECT_STREQ(buffer, L"sextant");
}

TEST_F(StringResourcesTest, TruncatesOrHandsOutTheTextItself)
{
    wchar_t buffer[5];
    EXPECT_EQ(LoadStringW(english, 54, buffer, 5), 4);
    EXPECT_STREQ(buffer, L"Metr");

    const wchar_t* text = nullptr;
    EXPECT_EQ(LoadStringW(english, 54, reinterpret_cast<LPWSTR>(&text), 0), 11);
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
    const Case cases[] = {
        {english, 1, ERROR_RESOURCE_NAME_NOT_FOUND},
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

// Every message format takes as many text arguments as its callers pass, and
// holds no other conversion.
TEST_F(StringResourcesTest, MessageFormatsTakeTheirCallersArguments)
{
    const std::pair<UINT, int> formats[] = {
        {30, 4},  {31, 6},  {108, 2}, {109, 2}, {110, 2}, {111, 0}, {112, 0},
        {113, 0}, {114, 0}, {115, 2}, {116, 0}, {117, 6}, {118, 0}, {119, 2},
        {121, 4}, {130, 4}, {155, 6}, {171, 4}, {178, 1},
    };
    for (const auto& [id, arguments] : formats)
    {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(english, id, reinterpret_cast<LPWSTR>(&text), 0);
        ASSERT_GT(length, 0) << "string " << id;
        const std::wstring format(text, length);
        int found = 0;
        for (std::size_t at = format.find(L'%'); at != std::wstring::npos;
             at = format.find(L'%', at + 2))
        {
            ASSERT_LT(at + 1, format.size()) << "string " << id;
            const wchar_t next = format[at + 1];
            EXPECT_TRUE(next == L's' || next == L'%') << "string " << id << ": " << format;
            found += next == L's';
        }
        EXPECT_EQ(found, arguments) << "string " << id << ": " << format;
    }
}

TEST_F(StringResourcesTest, TheTableIsSortedAndSized)
{
    const auto resources = reinterpret_cast<QelvaneResourcesFunction>(
        GetProcAddress(english, QELVANE_RESOURCES_EXPORT));
    ASSERT_NE(resources, nullptr);
    const QelvaneResourceTable* table = resources();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size, sizeof(QelvaneResourceTable));
    EXPECT_EQ(table->version, QELVANE_RESOURCES_VERSION);
    for (std::size_t i = 1; i < table->stringCount; ++i)
        EXPECT_LT(table->strings[i - 1].id, table->strings[i].id);
}
} // namespace
