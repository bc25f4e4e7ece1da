/*
 * Pins down the CString behaviour that calling code relies on: conversion from narrow text, length
 * and access, joining and comparing, searching, trimming, case folding and printf-style
 * formatting. Most checks build a string and compare it with a wide literal. The folding and
 * formatting tests run while a DecimalCommaLocale object is alive, because their results must not
 * depend on the locale.
 */
#include <afx.h>

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace
{
TEST(CStringTest, ConstructionFromWideNarrowAndNull)
{
    EXPECT_EQ(CString(L"abc"), L"abc");
    // Narrow text is read as UTF-8: these six bytes become four characters.
    EXPECT_EQ(CString("gr\xC3\xBC\xC3\x9F"), L"gr\u00FC\u00DF");
    EXPECT_TRUE(CString(static_cast<LPCWSTR>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    // The literal is split because b is a hexadecimal digit and would otherwise join the \xFF
    // escape. The count is a, the invalid byte, b and the euro sign, which makes four.
    EXPECT_EQ(4, CString("a\xFF"
                         "b\xE2\x82\xAC")
                     .GetLength())
        << "invalid bytes are kept";
}

TEST(CStringTest, LengthAccessAndEmpty)
{
    CString text(L"Qelvane");
    EXPECT_EQ(7, text.GetLength());
    EXPECT_EQ(L'Q', text.GetAt(0));
    EXPECT_EQ(L'e', text[6]);
    EXPECT_STREQ(L"Qelvane", text.GetString());
    EXPECT_STREQ(L"Qelvane", static_cast<LPCWSTR>(text));
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(L"", text.GetString());
}

TEST(CStringTest, ConcatenationAndComparison)
{
    CString text(L"ab");
    text += L"cd";
    text += CString(L"ef");
    text += L'g';
    text += "h";
    EXPECT_EQ(text, L"abcdefgh");
    EXPECT_EQ(CString(L"x") + L"y" + CString(L"z") + L'!', L"xyz!");
    EXPECT_EQ(L"<" + CString(L"a") + L'>', L"<a>");
    EXPECT_EQ(L'#' + CString(L"1"), L"#1");

    EXPECT_TRUE(CString(L"Hole") == L"Hole");
    EXPECT_TRUE(L"Hole" == CString(L"Hole"));
    EXPECT_TRUE(CString(L"Hole") != L"hole") << "equality is case-sensitive";
    EXPECT_TRUE(CString(L"Hole") != CString(L"Holes"));
    EXPECT_LT(CString(L"a").Compare(L"b"), 0);
    EXPECT_EQ(0, CString(L"a").Compare(L"a"));
    EXPECT_GT(CString(L"b").Compare(L"a"), 0);
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
}

TEST(CStringTest, Searching)
{
    // The slashes are at 2 and 7 and "holes" starts at 8; the positions below follow from that.
    const CString text(L"C:/data/holes.txt");
    EXPECT_EQ(2, text.Find(L'/'));
    // The second argument is the first position looked at. From 3 the slash at 7 is found; from 8,
    // or from beyond the end, nothing is.
    EXPECT_EQ(7, text.Find(L'/', 3));
    EXPECT_EQ(-1, text.Find(L'/', 8));
    EXPECT_EQ(-1, text.Find(L'/', 100));
    EXPECT_EQ(8, text.Find(L"holes"));
    EXPECT_EQ(-1, text.Find(L"holes", 9));
    // An empty text is found right where the search starts, while a negative start finds nothing.
    EXPECT_EQ(3, text.Find(L"", 3));
    EXPECT_EQ(-1, text.Find(L"x", -1));
    EXPECT_EQ(7, text.ReverseFind(L'/'));
    EXPECT_EQ(-1, text.ReverseFind(L'\\'));
}

TEST(CStringTest, ExtractionClampsToTheText)
{
    const CString text(L"abcdef");
    struct Case
    {
        CString actual;
        LPCWSTR expected;
    };
    // A count below zero gives an empty string, and one beyond the length gives the whole text.
    const Case cases[] = {
        {text.Left(2), L"ab"},
        {text.Left(-1), L""},
        {text.Left(99), L"abcdef"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, c.actual.GetString());
}

TEST(CStringTest, Trimming)
{
    EXPECT_EQ(CString(L" \t x y \r\n").Trim(), L"x y");
    EXPECT_EQ(CString(L"  x ").TrimRight(), L"  x");
    // Only the ends are trimmed, up to the first other character on each side.
    EXPECT_EQ(CString(L"xxaxx").Trim(L'x'), L"a");
    // The argument is a set of characters, not a suffix: both the space and the CR go, in whatever
    // order they stand.
    EXPECT_EQ(CString(L"12.500000-1\r ").TrimRight(L"\r "), L"12.500000-1");
    EXPECT_EQ(CString(L"   ").Trim(), L"");
}

// Case folds in the "C" locale, as the Windows runtime does, whatever locale
// the thread has chosen.
TEST(CStringTest, MakeLowerFoldsAsciiOnly)
{
    qelvane::test::DecimalCommaLocale comma;
    EXPECT_EQ(CString(L"Sheet Metal").MakeLower(), L"sheet metal");
    EXPECT_EQ(CString(L"\u00C4RMEL \u0394").MakeLower(), L"\u00C4rmel \u0394");
    EXPECT_EQ(CString(L"").MakeLower(), L"");
}

// Formats as Windows writes them, whatever the locale is.
class CStringFormatTest : public testing::Test
{
protected:
    // A member, so that it is in place while each test of this fixture formats its numbers.
    qelvane::test::DecimalCommaLocale m_comma;
};

TEST_F(CStringFormatTest, WindowsSemantics)
{
    // Passes its arguments on through a C variable argument list, so their types have to match the
    // pattern, as in a direct call.
    const auto format = [](LPCWSTR pattern, auto... args)
    {
        CString text;
        text.Format(pattern, args...);
        return text;
    };
    struct Case
    {
        CString actual;
        LPCWSTR expected;
    };
    // In a wide pattern %s takes wide text and %S narrow text. The lowest LONG is written as a
    // subtraction because 2147483648 alone does not fit an int. 2.755 gives 2.75 because the
    // nearest double lies just below it, while 0.126 rounds up to 0.13. A width pads on the left,
    // and a minus sign moves the padding to the right.
    const Case cases[] = {
        {format(L"%s", L"wide"), L"wide"},
        {format(L"[%s|%S]", L"wide", "narrow"), L"[wide|narrow]"},
        {format(L"%d", -42), L"-42"},
        {format(L"%ld", static_cast<LONG>(-2147483647 - 1)), L"-2147483648"},
        {format(L"%ld %ld", static_cast<LONG>(3), static_cast<LONG>(-4)), L"3 -4"},
        {format(L"%lf", 12.5), L"12.500000"},
        {format(L"%.2lf", 2.755), L"2.75"},
        {format(L"%.2lf", 0.126), L"0.13"},
        {format(L"%.3lf", 1.0 / 3.0), L"0.333"},
        {format(L"%lf-%d", 6.0, 1), L"6.000000-1"},
        {format(L"%5d|%-4d|", 7, 8), L"    7|8   |"},
        {format(L"100%%"), L"100%"},
        {format(L""), L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, c.actual.GetString());
}

// AppendFormatV wants a va_list, which only a function with variable arguments can make, so this
// wrapper starts the list and ends it.
void append(CString& text, LPCWSTR pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    text.AppendFormatV(pattern, args);
    va_end(args);
}

TEST_F(CStringFormatTest, AppendFormatVAppendsAndLongResultsFit)
{
    CString text(L"Rules failed");
    append(text, L"[%d/%d]", 2, 15);
    EXPECT_EQ(text, L"Rules failed[2/15]");
    // %y is no known conversion, so the call must leave the existing text alone.
    append(text, L"%y", 3);
    EXPECT_EQ(text, L"Rules failed[2/15]") << "an invalid format appends nothing";
    // Format replaces the text, so a refused pattern such as %n leaves it empty and does not bring
    // the old text back.
    text.Format(L"%n", nullptr);
    EXPECT_TRUE(text.IsEmpty()) << "an invalid format leaves Format's text empty";

    const std::wstring longText(5000, L'w');
    text.Format(L"<%s>", longText.c_str());
    // 5000 letters and two brackets: the result must not be cut to some fixed buffer size, and the
    // last character is at index 5001.
    EXPECT_EQ(5002, text.GetLength());
    EXPECT_EQ(L'>', text[5001]);
}
} // namespace
