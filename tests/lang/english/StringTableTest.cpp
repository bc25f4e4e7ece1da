/*
 * Checks the English module's strings from two sides: through LoadStringW, where each listed
 * format must hold the expected number of text arguments, and through the module's exported table,
 * whose order and size must be right. Both tests use the module handle that the shared fixture
 * provides.
 */
#include <win32/resources.h>
#include <windows.h>

#include <EnglishModuleTest.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
using EnglishStringTableTest = qelvane::test::EnglishModuleTest;

// Every message format takes as many text arguments as its callers pass, and
// holds no other conversion.
TEST_F(EnglishStringTableTest, MessageFormatsTakeTheirCallersArguments)
{
    const std::pair<UINT, int> formats[] = {
        {30, 4},  {31, 6},  {108, 2}, {109, 2}, {110, 2}, {111, 0}, {112, 0},
        {113, 0}, {114, 0}, {115, 2}, {116, 0}, {117, 6}, {118, 0}, {119, 2},
        {121, 4}, {130, 4}, {155, 6}, {171, 4}, {178, 1},
    };
    for (const auto& [id, arguments] : formats)
    {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(s_english, id, reinterpret_cast<LPWSTR>(&text), 0);
        ASSERT_GT(length, 0) << "string " << id;
        // The text points into the resource and need not end with a null, so the returned length
        // sets its end.
        const std::wstring format(text, length);
        int found = 0;
        // Stepping by two skips the character after the percent sign, so a doubled sign counts as
        // one literal: "%s: 5%%" gives one argument.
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

TEST_F(EnglishStringTableTest, TheTableIsSortedAndSized)
{
    const auto resources = reinterpret_cast<QelvaneResourcesFunction>(
        GetProcAddress(s_english, QELVANE_RESOURCES_EXPORT));
    ASSERT_NE(resources, nullptr);
    const QelvaneResourceTable* table = resources();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size, sizeof(QelvaneResourceTableEx));
    // Strictly rising ids also rule out duplicates.
    for (std::size_t i = 1; i < table->stringCount; ++i)
        EXPECT_LT(table->strings[i - 1].id, table->strings[i].id);
}
} // namespace
