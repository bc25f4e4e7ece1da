// The layout engine of the pane dialog: keeps the dialog's controls with anchor
// factors and re-applies them when the dialog changes size, and re-flows the
// parameter panels when the pane becomes narrow (captions wrap onto a second line,
// the rows below them move down, the frames and the controls under the active panel
// follow).
#pragma once

#include <afxwin.h>

#include <map>
#include <vector>

// How much of the dialog's change in width (left, right) or height (top, bottom)
// each edge of a control follows.
struct AnchorFactors
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class CResize
{
public:
    // Flags.
    static constexpr UINT kFixedWidth = 2;
    static constexpr UINT kFixedHeight = 4;
    static constexpr UINT kNoMinimumSize = 8;
    static constexpr UINT kNoClipChildren = 16;
    static constexpr UINT kOpaqueButtons = 32;

    CResize(CWnd* dialog, UINT flags);
    virtual ~CResize();
    CResize(const CResize&) = delete;
    CResize& operator=(const CResize&) = delete;

    // Registers a control of the dialog; registering it again adds the factors.
    void AddItem(UINT id, const AnchorFactors& factors, BOOL centred);
    // Places the controls under the active parameter panel and fits its frame.
    void PlaceBelowPanel();

protected:
    void InitLayout();
    void FillMinMaxInfo(MINMAXINFO* info) const;
    // After the default handling of every WM_SIZE.
    void DoLayout();

private:
    struct CItem
    {
        CWnd* window = nullptr;
        AnchorFactors factors;
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
        int ownsWindow = 0;
        int centred = 0;
    };
    using WidthTable = std::map<UINT, int>;
    using RowList = std::vector<UINT>;

    void MoveItem(CItem& item, int dx, int dy, float halfOld, float halfNew);
    void WrapLabels(const WidthTable& widths, const WidthTable& lines, const RowList& rows);
    void ShiftRowsBelow(UINT label, int direction, const RowList& rows);
    void NarrowLabels(const WidthTable& widths, const RowList& rows);

    CWnd* Control(UINT id) const;
    CRect ClientRectOf(CWnd* control) const;
    CSize WindowSize() const;
    // Keeps the control's top-left corner, gives it this size and redraws it at once.
    void SizeControl(CWnd* control, int width, int height) const;
    void SizeFrame(UINT id, int heightChange) const;

    WidthTable m_machiningWidths;
    WidthTable m_sheetMetalWidths;
    WidthTable m_machiningLines;
    WidthTable m_sheetMetalLines;
    RowList m_machiningRows;
    RowList m_sheetMetalRows;
    CWnd* m_dialog;
    UINT m_flags;
    std::vector<CItem*> m_items;
    CRect m_savedRect;
    CSize m_minimumTracking;
    CSize m_maximumTracking;
};
