/*
 * Checks two kinds of Win32 call against state the test controls: the common application data
 * folder under a temporary platform root, and message boxes that are answered without a user.
 * Boxes are logged, answered from a script or by their default button, and passed to a hook; log
 * and hook outlive a test, so the fixture resets them.
 */
#include <shlobj.h>
#include <win32/observe.h>
#include <windows.h>

#include "TempPlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
TEST(SpecialFolders, CommonApplicationDataLiesUnderThePlatformRoot)
{
    qelvane::test::TempPlatformRoot root;
    const auto expected = (root.path() / "ProgramData").wstring();
    wchar_t path[MAX_PATH] = L"";

    // The last argument asks for the folder to be created. Without it a missing folder fails the
    // call and stays missing, so this check must come before the TRUE call.
    EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_COMMON_APPDATA, FALSE));
    EXPECT_FALSE(std::filesystem::exists(expected));

    EXPECT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_COMMON_APPDATA, TRUE));
    EXPECT_EQ(path, expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    EXPECT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_COMMON_APPDATA, FALSE))
        << "the folder exists now";
    EXPECT_EQ(path, expected);

    EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x0005, TRUE));
}

class MessageBoxes : public testing::Test
{
protected:
    void SetUp() override { win32::observe::clearMessageBoxes(); }
    void TearDown() override
    {
        // A hook may hold references to locals of the test, so it must not stay set for the next
        // one.
        win32::observe::clearMessageBoxes();
        win32::observe::setMessageBoxHook(nullptr);
    }
};

TEST_F(MessageBoxes, UnscriptedBoxesTakeTheirDefaultButton)
{
    // An icon flag does not change the answer; MB_DEFBUTTON2 on a Yes/No box moves it to No.
    const std::pair<UINT, int> cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const auto& [style, answer] : cases)
        EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", style), answer) << style;
    EXPECT_EQ(win32::observe::takeMessageBoxes().size(), std::size(cases));
    EXPECT_TRUE(win32::observe::takeMessageBoxes().empty()) << "taking empties the log";
}

TEST_F(MessageBoxes, ScriptedAnswersAreUsedInOrderAndRecorded)
{
    std::vector<std::wstring> printed;
    win32::observe::setMessageBoxHook([&](const win32::observe::MessageBoxRecord& box)
                                      { printed.push_back(box.text); });
    // Two answers for three boxes: the third falls back to its default button, IDOK.
    win32::observe::scriptMessageBoxAnswers({IDNO, IDCANCEL});

    EXPECT_EQ(MessageBoxW(nullptr, L"Save?", L"Qelvane", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"Qelvane", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK | MB_ICONERROR), IDOK);

    const auto boxes = win32::observe::takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, L"Save?");
    EXPECT_EQ(boxes[0].caption, L"Qelvane");
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(boxes[0].answer, IDNO);
    // The null text of the third box is recorded, and passed to the hook, as an empty one.
    EXPECT_EQ(boxes[2].text, L"");
    EXPECT_EQ(boxes[2].answer, IDOK);
    EXPECT_EQ(printed, (std::vector<std::wstring>{L"Save?", L"Go on?", L""}));
}
} // namespace
