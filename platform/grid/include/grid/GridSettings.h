// The settings of a grid that say what the user may do with it.
#pragma once

#include <windows.h>

#include <map>

namespace orvicade
{
// Colours of the grid as a whole, by index.
enum GridColourIndex
{
    // Behind the last row and column, where there are no cells.
    ColourOutsideCells = 4
};

class GridProperties
{
public:
    void SetColor(int index, COLORREF colour) { m_colours[index] = colour; }
    // The colour set under the index, else the given one.
    COLORREF GetColor(int index, COLORREF otherwise) const;

private:
    std::map<int, COLORREF> m_colours;
};

// When a click activates the cell's control (begins editing an editable cell).
enum GridActivation : UINT
{
    ActivateOnDoubleClick = 0,
    ActivateOnClick = 8
};

class GridSettings
{
public:
    // Header cells without a value of their own show the row or column number.
    void SetNumberedColHeaders(BOOL numbered) { m_numberedColHeaders = numbered != FALSE; }
    void SetNumberedRowHeaders(BOOL numbered) { m_numberedRowHeaders = numbered != FALSE; }
    bool NumberedColHeaders() const { return m_numberedColHeaders; }
    bool NumberedRowHeaders() const { return m_numberedRowHeaders; }

    // Whether edits may be undone. This grid keeps no undo history; the setting is
    // kept for those who read it.
    void EnableUndo(BOOL enable) { m_undo = enable != FALSE; }
    bool UndoEnabled() const { return m_undo; }

    // Tab moves the current cell to the next column (else the dialog moves the focus
    // on to its next control).
    void EnableChangeTab(BOOL enable) { m_changeTab = enable != FALSE; }
    bool ChangeTabEnabled() const { return m_changeTab; }

    // Which row heights and column widths the mouse may change (0: none), and
    // whether rows may be dragged to another place. This grid keeps them; it offers
    // no resizing or moving by mouse.
    void EnableTrackRowHeight(UINT flags) { m_trackRowHeight = flags; }
    void EnableTrackColWidth(UINT flags) { m_trackColWidth = flags; }
    void EnableMoveRows(BOOL enable) { m_moveRows = enable != FALSE; }
    UINT TrackRowHeight() const { return m_trackRowHeight; }
    UINT TrackColWidth() const { return m_trackColWidth; }
    bool MoveRowsEnabled() const { return m_moveRows; }

    void SetActivateCellFlags(UINT flags) { m_activateFlags = flags; }
    UINT ActivateCellFlags() const { return m_activateFlags; }

    GridProperties& Properties() { return m_properties; }
    const GridProperties& Properties() const { return m_properties; }

private:
    bool m_numberedColHeaders = true;
    bool m_numberedRowHeaders = true;
    bool m_undo = true;
    bool m_changeTab = true;
    UINT m_trackRowHeight = 1;
    UINT m_trackColWidth = 1;
    bool m_moveRows = true;
    UINT m_activateFlags = ActivateOnDoubleClick;
    GridProperties m_properties;
};
} // namespace orvicade
