/*
 * Drives a hole-size grid with simulated clicks and keys and checks what its cells hold
 * afterwards: typed sizes sorted in, check boxes toggled by mouse and Space, the editor and the
 * focus. The fixture attaches the grid to a window beside a plain edit, and a test calls Fill
 * before it clicks, since the rows exist from then on. Row 0 is the header, the sizes start at row
 * 1, and the last row takes new sizes. Refusals are read from recorded message boxes, which SetUp
 * clears. Two parameterized fixtures run one body over a table of cases each.
 */
#include <CQELGridCheckboxControl.h>
#include <CQELGridEditControl.h>
#include <CQELGridWnd.h>

#include <EnglishModuleTest.h>
#include <HeadlessTest.h>

#include <MessageBoxTexts.h>
#include <win32/observe.h>

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace qelvane::test;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr UINT kGridId = 7140;
constexpr UINT kOtherId = 7017;

struct SizeRow
{
    std::wstring size;
    std::wstring flag;

    bool operator==(const SizeRow&) const = default;
};

// googletest finds this by argument-dependent lookup and prints a row as 1.500000/1 in a failure,
// not as raw bytes.
void PrintTo(const SizeRow& row, std::ostream* out)
{
    *out << std::string(row.size.begin(), row.size.end()) << "/"
         << std::string(row.flag.begin(), row.flag.end());
}

// A hole-size grid on a window of its own beside an edit that can take the focus,
// laid out and filled as the hole-size dialog fills it.
class HoleSizeGridTest : public EnglishModuleTestOn<HeadlessTest>
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(EnglishModuleTestOn::SetUpTestSuite());
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = DefWindowProcW;
        parentClass.lpszClassName = L"HoleSizeGridTestParent";
        RegisterClassW(&parentClass);
        OrvicadeStart();
    }
    void SetUp() override
    {
        m_parent = CreateWindowExW(0, L"HoleSizeGridTestParent", L"Sizes", WS_POPUP | WS_VISIBLE, 0,
                                   0, 420, 640, nullptr, nullptr, nullptr, nullptr);
        CreateWindowExW(0, orvicade::kGridWindowClass, L"", WS_CHILD | WS_VISIBLE, 10, 10, 400, 500,
                        m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kGridId)), nullptr,
                        nullptr);
        m_other = CreateWindowExW(
            0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 560, 100, 20, m_parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kOtherId)), nullptr, nullptr);
        // Attaches m_grid to the window made above, found by its id. InitGrid follows, when the
        // object has a window to work on.
        ASSERT_TRUE(m_grid.SubclassDlgItem(kGridId, CWnd::FromHandle(m_parent)));
        m_grid.InitGrid();
        // What the grid runs through this scope loads its texts from the English module; the
        // handle is swapped for the length of the action and the former one is back afterwards.
        m_grid.SetTextScope(
            [](const std::function<void()>& action)
            {
                const HINSTANCE previous = AfxGetResourceHandle();
                AfxSetResourceHandle(s_english);
                action();
                AfxSetResourceHandle(previous);
            });
        win32::observe::clearMessageBoxes();
    }

    // The sizes as the dialog writes them into a new grid.
    void Fill(const std::vector<std::pair<double, int>>& sizes)
    {
        const int count = static_cast<int>(sizes.size());
        // One header row and one entry row besides the sizes. Two sizes make four rows, 0 to 3;
        // GetRowCount then gives 3, which is the index of the entry row and not the number of
        // rows.
        m_grid.SetTotalRowCount(count + 2);
        m_grid.SetTotalColCount(2);
        m_grid.SetHeaderRows(1);
        const int quarter = m_grid.QuarterWidthTwips();
        m_grid.SetColWidthTwips(0, static_cast<int>(1.3 * quarter));
        m_grid.SetColWidthTwips(1, 5 * quarter);
        m_grid.SetRowHeightTwips(0, 380);
        m_grid.SetCellText(0, 0, L"Enabled");
        m_grid.SetCellText(0, 1, L"Metric sizes");
        m_grid.SetHeaderColour(0xE3E1DE);
        for (int row = 1; row <= count; ++row)
        {
            CString flag;
            flag.Format(L"%d", sizes[row - 1].second);
            CString size;
            // Six decimals are kept: 1.0000004 is written as 1.000000, so two near sizes can look
            // alike in the grid.
            size.Format(L"%lf", sizes[row - 1].first);
            m_grid.SetCheckCell(row, 0, flag);
            m_grid.SetCellText(row, 1, size);
            m_grid.StyleSizeRow(row);
        }
    }

    std::vector<SizeRow> SizeRows() const
    {
        std::vector<SizeRow> rows;
        for (int row = 1; row < m_grid.GetRowCount(); ++row)
            rows.push_back(
                {m_grid.GetCellText(row, 1).GetString(), m_grid.GetCellText(row, 0).GetString()});
        return rows;
    }

    std::wstring EntryText() const
    {
        return m_grid.GetCellText(m_grid.GetRowCount(), 1).GetString();
    }

    POINT Centre(int row, int column) const
    {
        const CRect rect = m_grid.GetCellRect(row, column);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    void Click(int row, int column, unsigned modifiers = uidriver::NoModifier)
    {
        m_driver.click(m_grid, Centre(row, column), modifiers);
    }

    // Types into the entry row's size cell; a backspace character presses Backspace.
    void TypeInEntryRow(std::wstring_view text)
    {
        // The click opens the editor in the entry cell; the characters go in one by one, so that
        // refusing a letter leaves the ones around it.
        Click(m_grid.GetRowCount(), 1);
        for (wchar_t c : text)
            if (c == L'\b')
                m_driver.press(VK_BACK);
            else
                m_driver.type(std::wstring(1, c));
    }

    static std::wstring RefusalText()
    {
        wchar_t text[256] = {};
        // The same text is expected for a repeated size and for one that is not valid.
        LoadStringW(s_english, 61597, text, 256);
        return text;
    }

    HWND m_parent = nullptr;
    HWND m_other = nullptr;
    CQELGridWnd m_grid;
};

struct TypedSizeCase
{
    const char* name;
    std::vector<std::pair<double, int>> sizes;
    std::wstring typed;
    std::vector<SizeRow> rows;
    int messages;
};

void PrintTo(const TypedSizeCase& test, std::ostream* out)
{
    *out << test.name;
}

class TypedSizeTest : public HoleSizeGridTest, public testing::WithParamInterface<TypedSizeCase>
{
};

TEST_P(TypedSizeTest, EnterTakesTheTypedSizeInAtItsSortedPlace)
{
    const TypedSizeCase& test = GetParam();
    Fill(test.sizes);
    TypeInEntryRow(test.typed);
    m_driver.press(VK_RETURN);

    EXPECT_THAT(SizeRows(), ElementsAreArray(test.rows));
    // The entry cell ends empty and closed whether the size was taken in, merged or refused.
    EXPECT_EQ(EntryText(), L"");
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_EQ(TakeMessageBoxTexts(),
              std::vector<std::wstring>(static_cast<std::size_t>(test.messages), RefusalText()));
}

// A repeat keeps a single row, turns its flag on and still gives a message. 4.0000005 lies
// 0.0000005 from 4, so it counts as a repeat and the row reads 4.000000. In 1x2,.55 the x and the
// comma are dropped on typing, which leaves 12.55 and no message. A 0 or a lone point gives a
// message and adds nothing, while a cell emptied again by Backspace is passed over silently.
INSTANTIATE_TEST_SUITE_P(
    HoleSizeGrid, TypedSizeTest,
    testing::Values(
        TypedSizeCase{
            "Between",
            {{1, 1}, {2, 0}, {3, 1}},
            L"1.5",
            {{L"1.000000", L"1"}, {L"1.500000", L"1"}, {L"2.000000", L"0"}, {L"3.000000", L"1"}},
            0},
        TypedSizeCase{"RepeatReplacesAndEnables",
                      {{1, 1}, {2, 0}, {3, 1}},
                      L"2",
                      {{L"1.000000", L"1"}, {L"2.000000", L"1"}, {L"3.000000", L"1"}},
                      1},
        TypedSizeCase{"WithinTheToleranceIsARepeat",
                      {{1, 0}, {4, 1}},
                      L"4.0000005",
                      {{L"1.000000", L"0"}, {L"4.000000", L"1"}},
                      1},
        TypedSizeCase{"IntoAnEmptyTable", {}, L"5", {{L"5.000000", L"1"}}, 0},
        TypedSizeCase{"LettersAreRefusedWhileTyping",
                      {{1, 1}, {20, 1}},
                      L"1x2,.55",
                      {{L"1.000000", L"1"}, {L"12.550000", L"1"}, {L"20.000000", L"1"}},
                      0},
        TypedSizeCase{
            "ZeroIsRefused", {{1, 1}, {2, 1}}, L"0", {{L"1.000000", L"1"}, {L"2.000000", L"1"}}, 1},
        TypedSizeCase{"APointAloneIsRefused", {{1, 1}}, L".", {{L"1.000000", L"1"}}, 1},
        TypedSizeCase{"TypedAndDeletedChangesNothing",
                      {{1, 1}, {2, 0}},
                      L"7\b",
                      {{L"1.000000", L"1"}, {L"2.000000", L"0"}},
                      0}),
    [](const testing::TestParamInfo<TypedSizeCase>& info) { return info.param.name; });

TEST_F(HoleSizeGridTest, LeavingTheEntryCellForAnotherControlTakesTheSizeIn)
{
    // 12.5 has to land after 3: sizes sort as numbers, where their texts would put 12 first.
    Fill({{1, 1}, {3, 0}});
    TypeInEntryRow(L"12.5");
    m_driver.click(m_other);

    EXPECT_EQ(GetFocus(), m_other);
    EXPECT_THAT(SizeRows(), ElementsAre(SizeRow{L"1.000000", L"1"}, SizeRow{L"3.000000", L"0"},
                                        SizeRow{L"12.500000", L"1"}));
    EXPECT_EQ(EntryText(), L"");
}

TEST_F(HoleSizeGridTest, SizesRepeatedInTheTableLeaveOneWithTheLaterFlag)
{
    // Two sizes of a file within the tolerance of each other: the next sort keeps the later.
    Fill({{1.0, 0}, {1.0000004, 1}, {2, 0}});
    TypeInEntryRow(L"3");
    m_driver.press(VK_RETURN);

    EXPECT_THAT(SizeRows(), ElementsAre(SizeRow{L"1.000000", L"1"}, SizeRow{L"2.000000", L"0"},
                                        SizeRow{L"3.000000", L"1"}));
    // The message is about the two near sizes already in the table; the typed 3 repeats nothing.
    EXPECT_EQ(TakeMessageBoxTexts().size(), 1u);
}

TEST_F(HoleSizeGridTest, OnlyTheEntryRowsSizeCellOpensAnEditor)
{
    Fill({{1, 1}, {2, 1}});
    // A click on the size of a filled row opens no editor, so the 9 typed after it changes no
    // cell.
    Click(1, 1);
    EXPECT_FALSE(m_grid.IsEditing());
    m_driver.type(L"9");
    EXPECT_THAT(SizeRows(), ElementsAre(SizeRow{L"1.000000", L"1"}, SizeRow{L"2.000000", L"1"}));

    Click(3, 1);
    ASSERT_TRUE(m_grid.IsEditing());
    CWnd* editor = CWnd::GetFocus();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDlgCtrlID(), static_cast<int>(CQELGridWnd::kEditControlId));
    EXPECT_EQ(editor->GetParent(), &m_grid);
    EXPECT_TRUE(editor->IsWindowVisible());
}

TEST_F(HoleSizeGridTest, EscapeDropsTheTypedSize)
{
    Fill({{1, 1}});
    TypeInEntryRow(L"4");
    // Enter and a loss of focus take the text in; Escape throws it away, without a message.
    m_driver.press(VK_ESCAPE);

    EXPECT_THAT(SizeRows(), ElementsAre(SizeRow{L"1.000000", L"1"}));
    EXPECT_EQ(EntryText(), L"");
    EXPECT_TRUE(TakeMessageBoxTexts().empty());
}

TEST_F(HoleSizeGridTest, ClickOnACheckBoxTogglesASizeRowOnly)
{
    Fill({{1, 1}, {2, 0}});
    Click(1, 0);
    Click(2, 0);
    EXPECT_THAT(SizeRows(), ElementsAre(SizeRow{L"1.000000", L"0"}, SizeRow{L"2.000000", L"1"}));
    Click(2, 0);
    EXPECT_FALSE(m_grid.IsCellChecked(2, 0));

    // The header row and the entry row have no check box to toggle, and their texts stay.
    Click(0, 0);
    Click(3, 0);
    EXPECT_EQ(m_grid.GetCellText(0, 0), L"Enabled");
    EXPECT_EQ(m_grid.GetCellText(3, 0), L"");
}

struct SpaceCase
{
    const char* name;
    std::vector<int> flags;
    std::vector<std::wstring> after;
};

void PrintTo(const SpaceCase& test, std::ostream* out)
{
    *out << test.name;
}

class SpaceTest : public HoleSizeGridTest, public testing::WithParamInterface<SpaceCase>
{
};

TEST_P(SpaceTest, SpaceSetsTheSelectedRowsCheckBoxes)
{
    const SpaceCase& test = GetParam();
    std::vector<std::pair<double, int>> sizes;
    for (std::size_t i = 0; i < test.flags.size(); ++i)
        sizes.emplace_back(static_cast<double>(i + 1), test.flags[i]);
    // Its size is above those of the selected rows, which count up from 1, so it stays last and
    // outside the selection.
    sizes.emplace_back(10.0, 1);
    Fill(sizes);
    // The plain click sets the start of the selection and the Shift click extends it; with a
    // single flag both land on row 1.
    Click(1, 1);
    Click(static_cast<int>(test.flags.size()), 1, uidriver::Shift);
    m_driver.press(VK_SPACE);

    std::vector<std::wstring> flags;
    for (const SizeRow& row : SizeRows())
        flags.push_back(row.flag);
    std::vector<std::wstring> expected = test.after;
    expected.push_back(L"1"); // the row outside the selection
    EXPECT_EQ(flags, expected);
}

// Rows that differ all take the flag of the first selected row: 0, 1, 1 becomes 0, 0, 0. Rows that
// agree toggle: 1, 1, 1 becomes 0, 0, 0 and a single 0 becomes 1.
INSTANTIATE_TEST_SUITE_P(
    HoleSizeGrid, SpaceTest,
    testing::Values(SpaceCase{"MixedTakeTheFirst", {1, 0, 1}, {L"1", L"1", L"1"}},
                    SpaceCase{"MixedFirstOff", {0, 1, 1}, {L"0", L"0", L"0"}},
                    SpaceCase{"AllOnToggle", {1, 1, 1}, {L"0", L"0", L"0"}},
                    SpaceCase{"OneRowToggles", {0}, {L"1"}}),
    [](const testing::TestParamInfo<SpaceCase>& info) { return info.param.name; });

TEST_F(HoleSizeGridTest, SpaceWithTheEntryRowSelectedLeavesItAlone)
{
    Fill({{1, 1}, {2, 1}});
    // The selection covers the last size and the entry row. The empty flag of the entry row must
    // not count as a difference: row 2 is then the sole flag and toggles from 1 to 0, where a
    // mixed selection would have kept its 1.
    Click(2, 1);
    Click(3, 1, uidriver::Shift);
    m_driver.press(VK_SPACE);

    EXPECT_THAT(SizeRows(), ElementsAre(SizeRow{L"1.000000", L"1"}, SizeRow{L"2.000000", L"0"}));
    EXPECT_EQ(m_grid.GetCellText(3, 0), L"");
}

TEST_F(HoleSizeGridTest, TheGridTakesTheFocusOnAClickNotOnAMouseMove)
{
    Fill({{1, 1}});
    SetFocus(m_other);
    m_driver.moveMouse(m_grid, Centre(1, 1));
    EXPECT_EQ(GetFocus(), m_other);

    Click(1, 0);
    EXPECT_EQ(GetFocus(), m_grid.GetSafeHwnd());
}

TEST_F(HoleSizeGridTest, ControlClassRecordsNameTheirClassesAndBases)
{
    const auto* edit = m_grid.GetRegisteredControl(CQELGridWnd::kEditControlId)->GetControlClass();
    const auto* check =
        m_grid.GetRegisteredControl(CQELGridWnd::kCheckControlId)->GetControlClass();
    EXPECT_STREQ(edit->name, L"CQELGridEditControl");
    // Compares addresses: the base is the very record that the class function returns, not another
    // of the same name.
    EXPECT_EQ(edit->base, CQELGridEditControl::_GetControlBaseClass());
    EXPECT_STREQ(edit->base->name, L"CGXEditControl");
    EXPECT_STREQ(check->name, L"CQELGridCheckboxControl");
    EXPECT_STREQ(CQELGridCheckboxControl::_GetControlBaseClass()->name, L"CGXCheckBoxEx");
}
} // namespace
