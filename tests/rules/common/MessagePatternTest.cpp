#include <MessagePattern.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring Formatted(const wchar_t* pattern, const wchar_t* first, const wchar_t* second)
{
    CString text;
    text.Format(pattern, first, second);
    return text.GetString();
}

// Whether a message is joined or formatted whole, it reads as the formatter makes it: also
// for strings whose first conversion is not a plain %s and for strings the formatter refuses.
TEST(MessagePattern, ReadsAsTheFormatterMakesIt)
{
    const wchar_t* const patterns[] = {
        L"Hole depth to diameter ratio %s exceeds the limit %s",
        L"%s > %s",
        L"ratio %s, limit %s%%",
        L"ratio %s, limit %5s",
        L"%%s %s and %s",
        L"%5s over %s",
        L"%-8s over %s",
        L"%.1s over %s",
        L"%s over %q",
        L"%s only",
        L"%s",
        L"no placeholder",
        L"%",
        L"",
    };
    const wchar_t* const firsts[] = {L"3.05", L"", L"12345678901"};
    for (const wchar_t* pattern : patterns)
    {
        const MessagePattern message(pattern, L"2.75");
        for (const wchar_t* first : firsts)
            EXPECT_EQ(message.With(first).GetString(), Formatted(pattern, first, L"2.75"))
                << pattern << L" with " << first;
    }
}

TEST(MessagePattern, TheSameMessageServesManyTexts)
{
    const MessagePattern message(L"ratio %s exceeds %s", L"2.75");
    EXPECT_EQ(std::wstring(message.With(L"3")), L"ratio 3 exceeds 2.75");
    EXPECT_EQ(std::wstring(message.With(L"4.5")), L"ratio 4.5 exceeds 2.75");
}
} // namespace
