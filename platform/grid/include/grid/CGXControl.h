// A cell control: what draws a cell, and what a click, a keystroke or an edit of
// the cell does. Controls are registered with their grid under an id, which cell
// styles name. Each control class has a control-class record naming it and its
// base class's record.
#pragma once

#include "grid/GridStyle.h"

#include <afxwin.h>

class CGXGridWnd;

namespace orvicade
{
struct GridControlClass
{
    const wchar_t* name;
    const GridControlClass* base;
};
} // namespace orvicade

// In the class body: the record of the class, its base's record and the virtual
// answering the record. api gives the three members visibility outside the module.
#define DECLARE_GRID_CONTROL(class_name, api)                                                      \
public:                                                                                            \
    api static const orvicade::GridControlClass* ThisControlClass();                               \
    api static const orvicade::GridControlClass* _GetControlBaseClass();                           \
    api const orvicade::GridControlClass* GetControlClass() const override;

#define IMPLEMENT_GRID_CONTROL(class_name, base_name)                                              \
    const orvicade::GridControlClass* class_name::ThisControlClass()                               \
    {                                                                                              \
        static const orvicade::GridControlClass record{L"" #class_name,                            \
                                                       base_name::ThisControlClass()};             \
        return &record;                                                                            \
    }                                                                                              \
    const orvicade::GridControlClass* class_name::_GetControlBaseClass()                           \
    {                                                                                              \
        return base_name::ThisControlClass();                                                      \
    }                                                                                              \
    const orvicade::GridControlClass* class_name::GetControlClass() const                          \
    {                                                                                              \
        return ThisControlClass();                                                                 \
    }

class CGXControl
{
public:
    explicit CGXControl(CGXGridWnd* grid);
    virtual ~CGXControl();
    CGXControl(const CGXControl&) = delete;
    CGXControl& operator=(const CGXControl&) = delete;

    static const orvicade::GridControlClass* ThisControlClass();
    virtual const orvicade::GridControlClass* GetControlClass() const;

    CGXGridWnd* Grid() const { return m_grid; }

    // Whether a cell of this control can be edited, and the editing of one: the
    // grid begins it over the cell's rectangle and ends it when the editor lets go.
    virtual bool CanEdit() const;
    virtual void BeginEditing(int row, int col, const CRect& rect);
    // The end of editing: the edited text becomes the cell's value.
    virtual BOOL OnEndEditing();
    // The editor's text changed: the grid learns that the cell was modified.
    virtual void OnModifyCell();
    // Whether the editor may take a text that a keystroke proposes.
    virtual BOOL ValidateString(const CString& text);
    // A click on the cell's button (a check box's box).
    virtual void OnClickedButton(int row, int col);
    // Draws the cell's content inside its rectangle.
    virtual void Draw(CDC& dc, const CRect& rect, const orvicade::GridCellStyle& style);

protected:
    CGXGridWnd* m_grid;
};
