// The framework's tooltip control.
#pragma once

#include "CWnd.h"

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    // A tool covering the given rectangle of a window (the whole window when rect
    // is null and id is 0), with its text or LPSTR_TEXTCALLBACK.
    BOOL AddTool(CWnd* window, LPCWSTR text = LPSTR_TEXTCALLBACKW, LPCRECT rect = nullptr,
                 UINT_PTR id = 0);
    BOOL AddTool(const TOOLINFOW* info);
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id = 0);
    void RelayEvent(LPMSG message);
    void Activate(BOOL activate);
    void Pop();
    void SetDelayTime(UINT which, int milliseconds);
    void SetTipBkColor(COLORREF color);
    void SetTipTextColor(COLORREF color);
    int GetToolCount() const;
};
