/*
 * Checks wide-character runtime calls against Windows behaviour: comparing and folding case,
 * parsing numbers, formatting, scanning, and converting to and from UTF-8. Format tests go through
 * format, which hands its arguments to formatted and records a failure when the pattern is
 * refused; tests that expect a refusal call formatted directly. Some tests set a
 * DecimalCommaLocale to show that the thread's locale has no say.
 */
#include <win32/format.h>
#include <win32/utf8.h>
#include <windows.h>

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <optional>
#include <string>

namespace
{
std::optional<std::wstring> formatted(const wchar_t* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    auto text = win32::formatWide(pattern, args);
    va_end(args);
    return text;
}

// Args are taken by value, so string literals arrive as pointers. After a refused pattern the
// empty text lets the caller's own comparison run too.
template <typename... Args>
std::wstring format(const wchar_t* pattern, Args... args)
{
    const auto text = formatted(pattern, args...);
    EXPECT_TRUE(text.has_value()) << "format " << pattern;
    return text.value_or(L"");
}

TEST(WideCompare, FoldsToLowerCase)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    // '[' and '_' lie between the upper- and lower-case letters, so folding to upper case would
    // turn both signs around.
    const Case cases[] = {
        {L"Metric", L"METRIC", 0},
        {L"abc", L"abd", -1},
        {L"abc", L"ab", 1},
        {L"", L"", 0},
        {L"a", L"", 1},
        {L"[", L"a", -1}, // '[' sits between 'Z' and 'a'
        {L"_x", L"Ax", -1},
    };
    for (const Case& c : cases)
    {
        const int result = _wcsicmp(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << "'" << c.a << "' vs '" << c.b << "'";
    }
    EXPECT_EQ(_wcsnicmp(L"HoleRatio", L"holeRATIOX", 9), 0);
    EXPECT_NE(_wcsnicmp(L"HoleRatio", L"holeRATIOX", 10), 0);
}

// Only the ASCII letters fold in the "C" locale, whatever locale the thread has.
TEST(WideCompare, LowerCasesInPlaceWithinTheBuffer)
{
    qelvane::test::DecimalCommaLocale comma;
    wchar_t text[] = L"Metric UNIT \u00C4\u0394";
    EXPECT_EQ(_wcslwr_s(text, std::size(text)), 0);
    EXPECT_STREQ(text, L"metric unit \u00C4\u0394");

    wchar_t unterminated[3] = {L'A', L'B', L'C'};
    errno = 0;
    EXPECT_EQ(_wcslwr_s(unterminated, std::size(unterminated)), EINVAL);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(unterminated[0], L'\0') << "a text without its null is emptied";
    EXPECT_EQ(_wcslwr_s(nullptr, 4), EINVAL);
    wchar_t untouched[] = L"AB";
    // With size 0 there is no room even for a null, so the text stays as it is.
    EXPECT_EQ(_wcslwr_s(untouched, 0), EINVAL);
    EXPECT_STREQ(untouched, L"AB");
}

TEST(WideNumbers, ParseLikeTheWindowsRuntime)
{
    // Leading blanks are skipped and parsing stops at the first character that can't continue the
    // number; no number at all gives 0.
    EXPECT_DOUBLE_EQ(_wtof(L"  12.5mm"), 12.5);
    EXPECT_DOUBLE_EQ(_wtof(L"abc"), 0.0);
    EXPECT_DOUBLE_EQ(_wtof(L"1.2.3"), 1.2);
}

TEST(WideFormat, FollowsWindowsConversions)
{
    const LONG negative = -7;
    // In a wide Windows pattern %s takes a wide text and %S a narrow one, unlike %s in standard C.
    EXPECT_EQ(format(L"%s and %S", L"wide", "narrow"), L"wide and narrow");
    EXPECT_EQ(format(L"%hs|%ls|%c|%C", "h", L"l", L'w', 'n'), L"h|l|w|n");
    EXPECT_EQ(format(L"%d %ld %lu %lx", 5, negative, 4000000000u, 255u), L"5 -7 4000000000 ff");
    EXPECT_EQ(format(L"%I64d %lld %I64u", -5000000000LL, 6000000000LL, 18000000000000000000ULL),
              L"-5000000000 6000000000 18000000000000000000");
    // 2.755 is stored slightly below its decimal value, so two digits give 2.75, not 2.76.
    EXPECT_EQ(format(L"%lf|%.2lf|%f|%.0f|%e|%g", 0.25, 2.755, 1.0, 99.6, 1500.0, 0.0001),
              L"0.250000|2.75|1.000000|100|1.500000e+03|0.0001");
    // The Windows long double is a double, so "L" takes a double.
    EXPECT_EQ(format(L"%Lf|%.1Le|%d", 2.5, 1500.0, 7), L"2.500000|1.5e+03|7");
    EXPECT_EQ(format(L"[%5s][%-5s][%.2s][%05d][%+d]", L"ab", L"ab", L"abcdef", 42, 3),
              L"[   ab][ab   ][ab][00042][+3]");
    // Each star takes its int before the value: 4 and 7 print 7 in a width of 4.
    EXPECT_EQ(format(L"[%*d][%-*d][%.*lf]", 4, 7, 3, 1, 2, 3.14159), L"[   7][1  ][3.14]");
    EXPECT_EQ(format(L"100%% %s", L"done"), L"100% done");
    // The literal is split because the hex escape would take the e as another digit.
    EXPECT_EQ(format(L"%S", "gr\xc3\xb6\xc3\x9f"
                            "e"),
              L"gr\u00f6\u00dfe");
    EXPECT_EQ(format(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
    EXPECT_EQ(format(L"%d|%i|%u|%X|%o|%x", INT_MIN, 0, UINT_MAX, 0xBEEFu, 8u, 0u),
              L"-2147483648|0|4294967295|BEEF|10|0");
    // Short sizes cut the value: 70000 - 65536 = 4464 and 300 - 256 = 44. Repeated flags act as
    // one.
    EXPECT_EQ(format(L"%lld|%hd|%hhu|%#x|%--+-5d|", LLONG_MIN, 70000, 300, 255u, 4),
              L"-9223372036854775808|4464|44|0xff|+4   |");
}

TEST(WideFormat, RefusesInvalidConversions)
{
    // A refusal gives no text at all, not even the abc before %n, and count stays unwritten.
    int count = 0;
    EXPECT_EQ(formatted(L"abc%n", &count), std::nullopt);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(formatted(L"%y", 1), std::nullopt);
    EXPECT_EQ(formatted(L"%5", 1), std::nullopt);
    EXPECT_EQ(formatted(nullptr), std::nullopt);
}

TEST(WideFormat, LongTextsGrowTheBuffer)
{
    const std::wstring longText(5000, L'x');
    EXPECT_EQ(format(L"<%s>", longText.c_str()), L"<" + longText + L">");
    // The 1, the point and 300 decimals make 302.
    EXPECT_EQ(format(L"%.300f", 1.0).size(), 302u);
}

TEST(WideScan, ReadsWindowsConversions)
{
    LONG x = 0, y = 0, right = 0, bottom = 0;
    EXPECT_EQ(swscanf_s(L"10 -20 30 40", L"%ld %ld %ld %ld", &x, &y, &right, &bottom), 4);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, -20);
    EXPECT_EQ(bottom, 40);

    double value = 0;
    float single = 0;
    long long big = 0;
    EXPECT_EQ(swscanf_s(L"2.75;1.5;9000000000", L"%lf;%f;%I64d", &value, &single, &big), 3);
    EXPECT_DOUBLE_EQ(value, 2.75);
    EXPECT_FLOAT_EQ(single, 1.5f);
    EXPECT_EQ(big, 9000000000LL);

    // A "long double" target is 8 bytes, as on Windows.
    struct
    {
        double value;
        // A 16-byte write would run over guard, which sits right behind the 8-byte value.
        int guard;
    } longDouble = {0.0, 17};
    EXPECT_EQ(swscanf_s(L"-0.125", L"%Lf", &longDouble.value), 1);
    EXPECT_DOUBLE_EQ(longDouble.value, -0.125);
    EXPECT_EQ(longDouble.guard, 17);

    wchar_t word[8];
    char narrow[8];
    wchar_t letter = 0;
    // Each text target, the single character too, is followed by its size in characters.
    EXPECT_EQ(swscanf_s(L"mm inch x", L"%s %S %c", word, 8u, narrow, 8u, &letter, 1u), 3);
    EXPECT_STREQ(word, L"mm");
    EXPECT_STREQ(narrow, "inch");
    EXPECT_EQ(letter, L'x');
}

TEST(WideScan, StopsAtMismatchesShortBuffersAndEndOfInput)
{
    int a = 0, b = 0;
    EXPECT_EQ(swscanf_s(L"5,x", L"%d,%d", &a, &b), 1);
    EXPECT_EQ(a, 5);
    // -1 means the input ended before the first conversion, while the 0 below means that a
    // conversion failed.
    EXPECT_EQ(swscanf_s(L"   ", L"%d", &a), -1);
    EXPECT_EQ(swscanf_s(L"", L"%d", &a), -1);

    wchar_t small[3] = L"zz";
    EXPECT_EQ(swscanf_s(L"toolong 7", L"%s %d", small, 3u, &b), 0);
    EXPECT_EQ(small[0], L'\0');

    int skipped = 0;
    // %*d and %n do not count toward the result; %n stores 4, the characters read up to the 3.
    EXPECT_EQ(swscanf_s(L"1 2 3", L"%*d %d %n", &a, &skipped), 1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(skipped, 4);

    wchar_t digits[8];
    EXPECT_EQ(swscanf_s(L"123abc", L"%[0-9]", digits, 8u), 1);
    EXPECT_STREQ(digits, L"123");
}

TEST(WideFormat, IgnoresTheLocaleOfTheThread)
{
    qelvane::test::DecimalCommaLocale comma;
    // Following a comma locale would print 2,50 and read 2.5 as 2.
    EXPECT_EQ(format(L"%.2lf", 2.5), L"2.50");
    EXPECT_DOUBLE_EQ(_wtof(L"2.5"), 2.5);
    double value = 0;
    EXPECT_EQ(swscanf_s(L"2.5", L"%lf", &value), 1);
    EXPECT_DOUBLE_EQ(value, 2.5);
}
} // namespace

TEST(Utf8, EncodesWhereverTheAsciiRunEnds)
{
    // The lone surrogate DCFF stands for the stray byte FF and becomes that byte again, while the
    // lone D800 becomes the replacement character U+FFFD.
    const struct
    {
        std::wstring_view wide;
        std::string_view bytes;
    } cases[] = {
        {L"", ""},
        {L"ratio 4", "ratio 4"},
        {L"\u00d8 2 mm", "\xc3\x98 2 mm"},
        {L"limit \u00b12", "limit \xc2\xb1"
                           "2"},
        {L"a\u20acb\U0001F600", "a\xe2\x82\xac"
                                "b\xf0\x9f\x98\x80"},
        {L"x\xDCFF", "x\xff"},
        {L"x\xD800y", "x\xef\xbf\xbdy"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(win32::toUtf8(c.wide), c.bytes);
        // The round trip starts from the bytes, since D800 is lost in the replacement character
        // and would not come back as wide text.
        EXPECT_EQ(win32::toUtf8(win32::fromUtf8(c.bytes)), c.bytes);
    }
}
