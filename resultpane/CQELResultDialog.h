// The dialog that fills the result pane: the result tree, header and status texts,
// buttons, links, the process choice and the three parameter panels, shown by view.
#pragma once

#include "CHyperLink.h"
#include "CQELTreeCtrl.h"
#include "CQelEditEx.h"
#include "CResizeDialog.h"
#include "CStelvikLink.h"
#include "PaneDialogOwner.h"
#include "PaneView.h"

#include <afxcmn.h>

#include <initializer_list>

class CQELResultDialog : public CResizeDialog
{
public:
    static constexpr UINT kTemplateId = 6001;
    static constexpr int kSpinCount = 15;
    static constexpr int kLabelCount = 16;

    // The owner is the control that creates the dialog; a dialog without one fires
    // no events.
    explicit CQELResultDialog(PaneDialogOwner* owner);
    ~CQELResultDialog() override;

    // Records the view and shows and hides the controls for it.
    void ShowView(int view);
    int GetView() const { return m_view; }
    BOOL IsInitialised() const { return m_initialised; }
    // The control whose events the dialog and its controls fire; null when the
    // dialog is used without one.
    PaneDialogOwner* GetOwnerControl() const { return m_owner; }

    void ShowParameterPanels(BOOL show, int view);
    void ShowMachiningPanel(BOOL show);
    void ShowSheetMetalPanel(BOOL show);
    void ShowMouldingPanel(BOOL show);
    void RedrawPanelFrames();
    void InitSpinButtons(BOOL initialise);
    void SelectDefaultProcess();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;

    afx_msg void OnClickedRun();
    afx_msg void OnClickedClose();
    afx_msg void OnClickedHelp();
    afx_msg void OnClickedSettings();
    afx_msg void OnClickedHoleSizes();
    afx_msg void OnClickedReset();
    afx_msg void OnClickedProcess(UINT id);
    afx_msg void OnParameterKillFocus(UINT id);
    afx_msg void OnSpinDeltaPos(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    // Moves the content by d pixels along one axis and shows the new position.
    void ScrollContent(int bar, int d);
    void RepaintLogoLink();
    void DrawStartBox();
    void UpdateOwnerViews(int view);
    void ShowControl(int id, BOOL show);
    void ShowControls(std::initializer_list<int> ids, BOOL show);

    CBrush m_backgroundBrush;
    CBrush m_editBrush;
    CBrush m_linkBrush;
    CRect m_contentRect;
    int m_verticalScroll = 0;
    int m_horizontalScroll = 0;
    int m_clientHeight = 0;
    int m_clientWidth = 0;
    // 1 for a step up, -1 for a step down between a spin's position-change
    // notification and its scroll message.
    int m_pendingSpin = 0;
    CRect m_startBoxRect;
    COLORREF m_startBoxColour = 0;
    int m_view = PaneViewStart;
    PaneDialogOwner* m_owner;

    CQELTreeCtrl m_tree;
    CStatic m_resultValue;
    CEdit m_resultBox;
    CButton m_runButton;
    CStatic m_picture;
    CEdit m_partModified;
    CHyperLink m_colouredLogoLink;
    CButton m_settingsButton;
    CStelvikLink m_standardsLink;
    CButton m_closeButton;
    CButton m_helpButton;
    CHyperLink m_logoLink;
    CEdit m_header;
    CEdit m_resultStatus;
    CStatic m_resultText;
    CButton m_processRadios[4];
    CSpinButtonCtrl m_spins[kSpinCount];
    CQelEditEx m_numericEdits[kSpinCount];
    CButton m_resetButton;
    CStatic m_labels[kLabelCount];
    CBitmap m_outdatedBitmap;
    int m_initialised = 0;
};
