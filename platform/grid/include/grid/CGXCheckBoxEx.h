// The check-box control: the cell's value "1" is a ticked box, any other value an
// empty one; a click on the box toggles it.
#pragma once

#include "grid/CGXControl.h"

class CGXCheckBoxEx : public CGXControl
{
    DECLARE_GRID_CONTROL(CGXCheckBoxEx, )

public:
    // centred: the box sits in the middle of the cell, else at its left;
    // flat: drawn with a single line, else sunken; withText: the value beside the box.
    CGXCheckBoxEx(CGXGridWnd* grid, BOOL centred, BOOL flat, BOOL withText);

    void OnClickedButton(int row, int col) override;
    void Draw(CDC& dc, const CRect& rect, const orvicade::GridCellStyle& style) override;

private:
    BOOL m_centred;
    BOOL m_flat;
    BOOL m_withText;
};
