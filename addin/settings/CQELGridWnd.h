// The grid of one standard hole-size table: a header row ("Enabled" and the
// table's caption), one row per size with its check box in column 0 and the size
// in column 1, ascending, and an empty entry row at the end in which the user types
// a new size. A typed size is taken in and the sizes sorted again; sizes that
// repeat another within 1e-6, and a typed size of 0 or less, are left out with a
// message. Only the entry row's size cell can be edited.
#pragma once

#include <grid/CGXGridWnd.h>

#include <functional>

class CQELGridWnd : public CGXGridWnd
{
    DECLARE_DYNAMIC(CQELGridWnd)

public:
    // Sizes closer than this are the same size.
    static constexpr double kSameSize = 1e-6;
    // Cell controls registered by InitGrid.
    static constexpr UINT kEditControlId = 61478;
    static constexpr UINT kCheckControlId = 61598;
    // The message a finished edit of the entry row sends to the grid window.
    static constexpr UINT kEditEndedMessage = WM_USER + 10;

    CQELGridWnd();
    ~CQELGridWnd() override;

    // Runs an action with the language resource module as the source of texts; the
    // dialog that holds the grid provides it. Without one the action runs with the
    // module's current resource handle.
    using TextScope = std::function<void(const std::function<void()>&)>;
    void SetTextScope(TextScope scope) { m_textScope = std::move(scope); }

    void InitGrid();
    // Counts with the header row and column.
    void SetTotalRowCount(int rows);
    void SetTotalColCount(int columns);
    void SetHeaderRows(int rows);
    void SetColWidthTwips(int column, int twips);
    void SetRowHeightTwips(int row, int twips);
    // A quarter of the client width, in twips.
    int QuarterWidthTwips() const;

    void SetCheckCell(int row, int column, const CString& text);
    void SetCellText(int row, int column, const CString& text);
    CString GetCellText(int row, int column) const;
    void StyleSizeRow(int row);
    bool IsCellChecked(int row, int column) const;
    void SetHeaderColour(COLORREF colour);
    void SetGridColour(COLORREF colour);

    // Takes the size rows above bound (with the entry row when bound is past it),
    // drops repeated sizes and a typed size of 0 or less, with a message each, and
    // writes the sizes back ascending with a new empty entry row.
    void SortHoleSizeGrid(int bound);

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    orvicade::GridFont SizeRowFont(bool bold) const;
    void WriteSizeRow(int row, const CString& flag, const CString& size);

    orvicade::GridFont m_font;
    TextScope m_textScope;
};
