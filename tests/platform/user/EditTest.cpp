/*
 * Checks that an edit control with a text limit cuts a longer text given by WM_SETTEXT and keeps a
 * shorter one whole.
 */
#include <HeadlessTest.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
class EditTest : public qelvane::test::HeadlessTest
{
protected:
    std::wstring Text() const
    {
        wchar_t text[32]{};
        GetWindowTextW(m_edit, text, 32);
        return text;
    }

    HWND m_edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 100, 20,
                                  nullptr, nullptr, nullptr, nullptr);
};

TEST_F(EditTest, SettingTheTextKeepsWhatFitsTheLimit)
{
    SendMessageW(m_edit, EM_LIMITTEXT, 4, 0);
    const struct
    {
        const wchar_t* given;
        const wchar_t* kept;
    } cases[] = {{L"abcdefgh", L"abcd"}, {L"wxyz", L"wxyz"}, {L"xy", L"xy"}, {nullptr, L""}};
    for (const auto& [given, kept] : cases)
    {
        // The call reports success even when the text is cut to four characters, and a null text
        // empties the edit.
        EXPECT_TRUE(SendMessageW(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(given)));
        EXPECT_EQ(Text(), kept);
    }
}
} // namespace
