// The cell control of the entry row's size cell: it takes only digits and decimal
// points, and when an edit has changed the entry row it has the grid take the
// typed size in and sort the sizes again.
#pragma once

#include "HalcyraExport.h"

#include <grid/CGXEditControl.h>

class CQELGridWnd;

class CQELGridEditControl : public CGXEditControl
{
    DECLARE_DYNAMIC(CQELGridEditControl)
    DECLARE_GRID_CONTROL(CQELGridEditControl, HALCYRA_API)

public:
    CQELGridEditControl(CQELGridWnd* grid, UINT id);

    void OnModifyCell() override;
    BOOL OnEndEditing() override;
    BOOL ValidateString(const CString& text) override;

private:
    int m_modified = 0;
    CString m_lastAccepted;
    CQELGridWnd* m_owner;
};
