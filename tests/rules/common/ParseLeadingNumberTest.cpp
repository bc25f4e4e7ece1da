#include <ParseLeadingNumber.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(ParseLeadingNumber, ReadsTheLeadingRunOfDigitsAndPoints)
{
    const struct
    {
        const wchar_t* text;
        double number;
    } cases[] = {
        {L"  12.5 mm", 12.5},
        {L"1.2.3", 1.2},
        {L"abc", 0.0},
        {L"", 0.0},
        {L"-3", 0.0},
        {L"\t7\r\n", 7.0},
        {L".5-1", 0.5},
        {L"6.0000-1", 6.0},
        // A decimal comma is refused rather than read as its whole part; a comma
        // that only follows the number is not one.
        {L"1,5 mm", 0.0},
        {L"0,25", 0.0},
        {L"3, 4", 3.0},
        {L"2.5,", 2.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.number) << CString(c.text).GetString();
}

// A run of digits beyond the largest double is refused as a whole, rather than read as
// infinite and kept as a limit or a tolerance; the largest that fits is still read.
TEST(ParseLeadingNumber, ANumberTooLargeForADoubleIsNone)
{
    const std::wstring largest = L"1" + std::wstring(308, L'0');
    EXPECT_DOUBLE_EQ(ParseLeadingNumber(CString(largest.c_str())), 1e308);
    for (const std::wstring& text :
         {largest + L"0", std::wstring(400, L'9') + L" mm", L"  " + largest + L"0.5"})
        EXPECT_EQ(ParseLeadingNumber(CString(text.c_str())), 0.0) << text.size();
}
} // namespace
