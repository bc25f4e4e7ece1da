// A static text control drawn as a hyperlink: underlined, coloured by its state,
// with a hand cursor. A click tells the pane's control and opens the link's
// address through the shell.
#pragma once

#include <afxcmn.h>

class CQELResultDialog;

class CHyperLink : public CStatic
{
public:
    // The owner dialog's control gets the click events; it may be null.
    explicit CHyperLink(CQELResultDialog* ownerDialog);
    ~CHyperLink() override;

    void SetURL(const CString& address) { m_url = address; }
    CString GetURL() const { return m_url; }
    void SetLinkText(const CString& text);
    CString GetLinkText() const { return m_linkText; }
    void SetNotifyParent(bool notify) { m_notifyParent = notify; }
    void EnableTooltipText(bool enable) { m_tooltipTextEnabled = enable; }
    void SetTooltipText(const CString& text);
    void SetTooltipBkColour(COLORREF colour);
    void SetTooltipTextColour(COLORREF colour);
    void SetHoverColour(COLORREF colour) { m_hoverColour = colour; }
    void SetUnvisitedColour(COLORREF colour) { m_unvisitedColour = colour; }
    void SetVisitedColour(COLORREF colour) { m_visitedColour = colour; }

    BOOL PreTranslateMessage(MSG* message) override;

    // What the parent is sent for a click when it asked to be told instead of
    // the address being opened.
    static constexpr UINT kClickedMessage = WM_USER + 101;
    static constexpr UINT kToolId = 1001;

protected:
    void PreSubclassWindow() override;
    virtual void OnClicked();
    void GotoURL(const CString& address);

    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

    bool m_notifyParent = false;
    HCURSOR m_linkCursor = nullptr;
    bool m_tooltipTextEnabled = false;
    bool m_hover = false;
    bool m_visited = false;
    CFont m_underlineFont;
    CToolTipCtrl m_tooltip;
    CString m_linkText;
    CString m_url;
    COLORREF m_hoverColour = 0x0000FF;
    COLORREF m_unvisitedColour = 0xFF0000;
    COLORREF m_visitedColour = 0x8F2205;
    CQELResultDialog* m_ownerDialog;

private:
    void RedrawLink();
    void LoadLinkCursor();
};
