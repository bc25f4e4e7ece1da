/*
 * Drives a grid window through simulated mouse and keyboard input and checks its styles,
 * scrolling, selection, cell editing, check boxes and drawing. The fixture makes a parent window,
 * and MakeGrid fills a grid whose first column holds the row numbers, so a value tells which row
 * it came from. Tests turn a cell into a point with Centre, act on it through the driver, and then
 * read the state back from the grid. The last test builds its grid inside a dialog instead, to see
 * where the Enter key goes.
 */
#include <grid/CGXCheckBoxEx.h>
#include <grid/CGXEditControl.h>
#include <grid/CGXGridWnd.h>

#include "TestResources.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

namespace
{
using namespace orvicade;
using namespace qelvane::test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr UINT kGridId = 900;
constexpr UINT kEditId = 901;
constexpr UINT kCheckId = 902;

// An edit control that refuses any text holding a "9".
class NoNinesControl : public CGXEditControl
{
public:
    using CGXEditControl::CGXEditControl;

    // Judges the whole text as it would stand after a keystroke, not the single character typed.
    BOOL ValidateString(const CString& text) override { return text.Find(L'9') < 0; }
};

// A grid of rows rows and two columns: column 1 edited by an edit control, column 2
// check boxes; each row 20 pixels high under a 20-pixel header.
class GridTest : public HeadlessTest
{
protected:
    void SetUp() override
    {
        OrvicadeStart();
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = DefWindowProcW;
        parentClass.lpszClassName = L"GridTestParent";
        // The result is not checked: if the class name is registered already, this call fails and
        // the window is made from the existing class.
        RegisterClassW(&parentClass);
        m_parent = CreateWindowExW(0, L"GridTestParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                   nullptr, nullptr, nullptr, nullptr);
    }

    // The default height of 130 pixels leaves 110 below the header, room for five whole rows and
    // half of a sixth. The scrolling tests count on those five rows.
    void MakeGrid(int rows, const RECT& rect = RECT{0, 0, 200, 130})
    {
        ASSERT_TRUE(m_grid.CreateGrid(WS_VISIBLE, rect, CWnd::FromHandle(m_parent), kGridId));
        m_grid.Initialize();
        m_grid.SetColCount(2);
        m_grid.SetRowCount(rows);
        m_grid.RegisterControl(kEditId, std::make_unique<NoNinesControl>(&m_grid, kEditId));
        m_grid.RegisterControl(kCheckId,
                               std::make_unique<CGXCheckBoxEx>(&m_grid, TRUE, FALSE, FALSE));
        for (int row = 1; row <= rows; ++row)
        {
            GridCellStyle edit;
            edit.control = kEditId;
            edit.value = std::to_wstring(row);
            m_grid.ApplyCellStyle(row, 1, edit);
            GridCellStyle check;
            check.control = kCheckId;
            check.value = L"0";
            m_grid.ApplyCellStyle(row, 2, check);
        }
    }

    // Row 0 is the header. A row scrolled out of view has an empty rectangle, so only cells in
    // view give a point worth clicking.
    POINT Centre(int row, int column) const
    {
        const CRect rect = m_grid.GetCellRect(row, column);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    HWND m_parent = nullptr;
    CGXGridWnd m_grid;
};

TEST_F(GridTest, CellStylesLieOverTheRowAndTheStandardStyle)
{
    MakeGrid(3);
    GridCellStyle standard;
    standard.interior = RGB(1, 1, 1);
    standard.horizontalAlignment = DT_RIGHT;
    m_grid.ChangeStandardStyle(standard);
    // Only the interior is set here. The cell's value "2" and its control stay, since applying a
    // style changes just the fields it sets, and the alignment still comes from the standard
    // style.
    GridCellStyle own;
    own.interior = RGB(3, 3, 3);
    m_grid.ApplyCellStyle(2, 1, own);
    GridCellStyle row;
    row.interior = RGB(2, 2, 2);
    row.horizontalAlignment = DT_CENTER;
    m_grid.ApplyRowStyle(1, row);

    EXPECT_EQ(m_grid.GetEffectiveStyle(1, 1).interior, RGB(2, 2, 2));
    EXPECT_EQ(m_grid.GetEffectiveStyle(1, 1).horizontalAlignment, UINT{DT_CENTER});
    EXPECT_EQ(m_grid.GetEffectiveStyle(2, 1).interior, RGB(3, 3, 3));
    EXPECT_EQ(m_grid.GetEffectiveStyle(2, 1).horizontalAlignment, UINT{DT_RIGHT});
    EXPECT_EQ(m_grid.GetCellValue(2, 1), L"2");

    // A row style set later wins over what the cells of that row set before.
    m_grid.ApplyRowStyle(2, row);
    EXPECT_EQ(m_grid.GetEffectiveStyle(2, 1).interior, RGB(2, 2, 2));
    EXPECT_EQ(m_grid.GetCellValue(2, 1), L"2");
}

TEST_F(GridTest, ShrinkingDropsTheCellsAndTheCurrentCellBeyondTheRows)
{
    MakeGrid(4);
    // The current cell is put in a row that the next call drops, so afterwards there must be none,
    // rather than one moved to a remaining row.
    m_grid.SetCurrentCell(4, 1);
    m_grid.SetRowCount(2);
    EXPECT_FALSE(m_grid.GetCurrentCell(nullptr, nullptr));
    EXPECT_THROW(m_grid.GetCellValue(3, 1), std::out_of_range);
    EXPECT_THROW(m_grid.SetCellValue(1, 3, L"x"), std::out_of_range);

    // Growing again brings back blank rows: row 3 held "3" before it was dropped and is now empty,
    // while row 2 was never dropped and keeps its text.
    m_grid.SetRowCount(4);
    EXPECT_EQ(m_grid.GetCellValue(2, 1), L"2");
    EXPECT_EQ(m_grid.GetCellValue(3, 1), L"");
}

TEST_F(GridTest, RowsScrollUnderTheHeaderWithTheWheelWhenItIsEnabled)
{
    MakeGrid(30);
    // The wheel call names no window, so a click first gives the grid the focus. Until the wheel
    // is enabled, a notch leaves the top row at 1.
    m_driver.click(m_grid, Centre(1, 1));
    m_driver.wheel(-1);
    EXPECT_EQ(m_grid.GetTopRow(), 1);

    m_grid.EnableMouseWheel();
    m_driver.wheel(-1);
    // One notch scrolls three rows, from 1 to 4.
    EXPECT_EQ(m_grid.GetTopRow(), 4);
    int row = -1;
    int column = -1;
    EXPECT_EQ(m_grid.HitTestCell(CPoint(Centre(0, 1)), &row, &column), HitColumnHeader);
    EXPECT_EQ(row, 0);
    // A y of 25 is 5 pixels below the 20-pixel header, inside the first row in view, which is now
    // row 4 and not row 1.
    EXPECT_EQ(m_grid.HitTestCell(CPoint(m_grid.GetCellRect(0, 1).left + 5, 25), &row, &column),
              HitCell);
    EXPECT_EQ(row, 4);
    EXPECT_TRUE(m_grid.GetCellRect(2, 1).IsRectEmpty());

    // Twenty notches would scroll 60 rows, but the grid stops at row 26, where rows 26 to 30 fill
    // the five places. Scrolling back stops at row 1 in the same way.
    m_driver.wheel(-20);
    EXPECT_EQ(m_grid.GetTopRow(), 30 - 5 + 1) << "the last rows fill the window";
    m_driver.wheel(20);
    EXPECT_EQ(m_grid.GetTopRow(), 1);
}

TEST_F(GridTest, ArrowsMoveTheCurrentCellAndShiftExtendsTheSelection)
{
    MakeGrid(6);
    // The click sets row 2 as the fixed end of the selection. Two Shift+Down presses move the
    // other end to row 4.
    m_driver.click(m_grid, Centre(2, 2));
    m_driver.press(VK_DOWN, uidriver::Shift);
    m_driver.press(VK_DOWN, uidriver::Shift);
    EXPECT_THAT(m_grid.GetSelectedRows(), ElementsAre(2, 3, 4));

    // Without Shift the current cell goes on from row 4 to row 5, and the earlier selection is
    // dropped.
    m_driver.press(VK_DOWN);
    EXPECT_THAT(m_grid.GetSelectedRows(), ElementsAre(5));
    EXPECT_FALSE(m_grid.IsCellSelected(4, 2));

    m_driver.press(VK_DOWN, uidriver::Control);
    int row = 0;
    m_grid.GetCurrentCell(&row, nullptr);
    EXPECT_EQ(row, 6);

    // Only five of the six rows fit, so reaching row 6 moves the top row from 1 to 2.
    EXPECT_EQ(m_grid.GetTopRow(), 2) << "the current row scrolled into view";
    // The selection runs from the clicked row to the current row 6. It goes by rows, so clicking
    // in another column makes no difference.
    m_driver.click(m_grid, Centre(2, 1), uidriver::Shift);
    EXPECT_THAT(m_grid.GetSelectedRows(), ElementsAre(2, 3, 4, 5, 6));
}

TEST_F(GridTest, NoCurrentCellNoSelectedRows)
{
    MakeGrid(2);
    EXPECT_THAT(m_grid.GetSelectedRows(), IsEmpty());
    // A click on the header still takes the focus, but makes no cell current and so selects no
    // row.
    m_driver.click(m_grid, Centre(0, 1));
    EXPECT_THAT(m_grid.GetSelectedRows(), IsEmpty());
    EXPECT_EQ(GetFocus(), m_grid.GetSafeHwnd());
}

TEST_F(GridTest, TheEditorOpensOnAClickOnlyWhenTheActivationFlagsSaySo)
{
    MakeGrid(3);
    // With the flags as they are at the start, a single click only makes the cell current; it
    // takes a double click to open the editor.
    m_driver.click(m_grid, Centre(1, 1));
    EXPECT_FALSE(m_grid.IsEditing());
    m_driver.doubleClick(m_grid, Centre(1, 1));
    EXPECT_TRUE(m_grid.IsEditing());
    m_driver.press(VK_ESCAPE);
    EXPECT_FALSE(m_grid.IsEditing());

    m_grid.Settings().SetActivateCellFlags(ActivateOnClick);
    m_driver.click(m_grid, Centre(2, 1));
    EXPECT_TRUE(m_grid.IsEditing());
    // Clicking elsewhere also closes the editor that was open in row 2, and the check box opens
    // none in its place.
    m_driver.click(m_grid, Centre(3, 2));
    EXPECT_FALSE(m_grid.IsEditing()) << "check boxes have no editor";
}

TEST_F(GridTest, TheEditorTakesOnlyWhatTheControlValidates)
{
    MakeGrid(3);
    m_grid.Settings().SetActivateCellFlags(ActivateOnClick);
    m_driver.click(m_grid, Centre(1, 1));
    // The typed text replaces the old "1". Each 9 is refused as it comes, so "4", "49", "47",
    // "479" leave "47". Left puts the caret between the two digits, Backspace removes the 4, and
    // Return stores "7".
    m_driver.type(L"4979");
    m_driver.press(VK_LEFT);
    m_driver.press(VK_BACK);
    m_driver.press(VK_RETURN);

    EXPECT_EQ(m_grid.GetCellValue(1, 1), L"7");
    EXPECT_TRUE(m_grid.IsModified());
    EXPECT_EQ(GetFocus(), m_grid.GetSafeHwnd());
}

TEST_F(GridTest, EscapeLeavesTheCellAsItWas)
{
    MakeGrid(3);
    m_grid.Settings().SetActivateCellFlags(ActivateOnClick);
    m_driver.click(m_grid, Centre(2, 1));
    m_driver.type(L"55");
    // Escape drops the typed "55"; the value is written to the cell only when an edit is ended by
    // accepting it.
    m_driver.press(VK_ESCAPE);
    EXPECT_EQ(m_grid.GetCellValue(2, 1), L"2");
}

TEST_F(GridTest, AClickTogglesACheckBoxThatTheGridSees)
{
    MakeGrid(2);
    m_driver.click(m_grid, Centre(1, 2));
    EXPECT_EQ(m_grid.GetCellValue(1, 2), L"1");
    m_driver.click(m_grid, Centre(1, 2));
    EXPECT_EQ(m_grid.GetCellValue(1, 2), L"0");
    // The modified mark stays even though two clicks brought the value back to "0".
    EXPECT_TRUE(m_grid.IsModified());
}

TEST_F(GridTest, DrawsHeaderTextAndCellColours)
{
    MakeGrid(2);
    m_grid.SetCellValue(0, 1, L"Size");
    GridCellStyle blue;
    blue.interior = RGB(0, 0, 255);
    m_grid.ApplyCellStyle(2, 1, blue);
    // Pending messages are handled first, so that the painting has happened before the recorded
    // drawing is read.
    m_driver.pump();

    const std::vector<gdi::DrawOp> drawn = m_driver.drawing(m_grid);
    const auto has = [&](auto predicate)
    { return std::any_of(drawn.begin(), drawn.end(), predicate); };
    EXPECT_TRUE(has([](const gdi::DrawOp& op)
                    { return op.kind == gdi::DrawKind::Text && op.text == L"Size"; }));
    // Cell (2, 1) also draws the text "2". Asking for text that ends within column 0 makes sure
    // the row header is found and not that cell.
    const int headerColumnRight = m_grid.GetColumnWidth(0);
    EXPECT_TRUE(has(
        [&](const gdi::DrawOp& op)
        {
            return op.kind == gdi::DrawKind::Text && op.text == L"2" &&
                   op.rect.right <= headerColumnRight;
        }))
        << "numbered row headers";
    const CRect cell = m_grid.GetCellRect(2, 1);
    EXPECT_TRUE(has(
        [&](const gdi::DrawOp& op)
        {
            return op.kind == gdi::DrawKind::Fill && op.color == RGB(0, 0, 255) &&
                   op.rect.left == cell.left && op.rect.top == cell.top &&
                   op.rect.right == cell.right && op.rect.bottom == cell.bottom;
        }));
}

// In a dialog, Enter in the editor ends the edit instead of pressing the default button.
TEST_F(GridTest, EnterInTheEditorStaysWithTheGridInADialog)
{
    // The dialog procedure is a lambda that must convert to a plain function pointer, so it cannot
    // capture and reaches only static storage. The list is cleared because it outlives a single
    // run of the test.
    static std::vector<UINT> s_commands;
    s_commands.clear();
    HWND dialog = CreateDialogParamW(
        testResources(), MAKEINTRESOURCEW(kDialog), nullptr,
        [](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR
        {
            if (message == WM_COMMAND)
                s_commands.push_back(LOWORD(wParam));
            return message == WM_INITDIALOG;
        },
        0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(m_grid.CreateGrid(WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 150, 100},
                                  CWnd::FromHandle(dialog), kGridId));
    // The top of the z-order is also the first place in the dialog's tab order.
    SetWindowPos(m_grid, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_grid.Initialize();
    m_grid.SetColCount(1);
    m_grid.SetRowCount(1);
    m_grid.RegisterControl(kEditId, std::make_unique<CGXEditControl>(&m_grid, kEditId));
    GridCellStyle edit;
    edit.control = kEditId;
    m_grid.ApplyCellStyle(1, 1, edit);
    m_grid.Settings().SetActivateCellFlags(ActivateOnClick);

    m_driver.click(m_grid, Centre(1, 1));
    m_driver.type(L"3");
    m_driver.press(VK_RETURN);

    EXPECT_EQ(m_grid.GetCellValue(1, 1), L"3");
    // The dialog manager turns an Enter that no control claims into an IDOK command. Other
    // commands may arrive, so only that one is counted.
    EXPECT_FALSE(std::count(s_commands.begin(), s_commands.end(), UINT{IDOK}));
    EXPECT_TRUE(IsWindow(dialog));
}
} // namespace
