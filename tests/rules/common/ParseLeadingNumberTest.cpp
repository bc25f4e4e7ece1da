#include <ParseLeadingNumber.h>

#include <gtest/gtest.h>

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
} // namespace
