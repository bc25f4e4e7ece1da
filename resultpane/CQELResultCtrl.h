// The result pane control: the ActiveX control the add-in has the host create in
// its task pane. A thin shell around the pane dialog: it hands out the handles of
// the dialog's windows, switches the dialog's views and fires the events of the
// person's actions.
#pragma once

#include "CQELResultDialog.h"
#include "PaneDialogOwner.h"
#include "QuorelleLib.h"

#include <afxctl.h>

#include <memory>

class CQELResultCtrl : public COleControl, public PaneDialogOwner
{
    DECLARE_DYNCREATE(CQELResultCtrl)
    DECLARE_OLECREATE_EX(CQELResultCtrl)

public:
    static constexpr UINT kTypeNameId = 3;
    static constexpr UINT kToolboxBitmapId = 3;
    static constexpr UINT kAboutDialogId = 3;
    static constexpr DWORD kMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST |
                                         OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                                         OLEMISC_RECOMPOSEONRESIZE;

    CQELResultCtrl();
    ~CQELResultCtrl() override;

    BOOL PreTranslateMessage(MSG* message) override;

    // Dispatch members.
    LONG GetTreeHandle();
    LONG GetViewHandle();
    LONG GetResultValHandle();
    LONG GetResultBoxHandle();
    void SetResultView(LPCWSTR htmlFilePath);
    void ClearResultView();
    LONG GetRunButtonHandle();
    LONG SetQelvaneView(LONG iViewIndex, LONG processIndex);
    LONG GetSettingBackButtonHandle();
    LONG GetPictureBoxHandle();
    LONG GetEditPartModHandle();
    void GetActiveView(LONG* oActiveView);
    void GetPreviousView(LONG* oPreviousView);
    LONG GetSettingParamHandle(LONG iParamIndex);
    void ActiveDocChangeNotify();
    void OnBufferSwapNotify();
    void AboutBox();

    // PaneDialogOwner
    void UpdateViews(int view) override;
    void FireOnRun() override;
    void FireOnBuildRules() override;
    void FireOnClose() override;
    void FireOnTreeSelectChange(LONGLONG treeItem) override;
    void FireOnHelp() override;
    void FireOnDeltaChange(LONG id, BOOL increase) override;
    void FireOnDisplayTooltip(LONGLONG treeItem) override;
    void FireOnRemoveTooltip() override;
    void FireOnKillFocus(LONG id) override;
    void FireOnRadioButtonClick(LONG id) override;
    void FireOnDisplayTooltip2(LONG id, BOOL settings) override;
    void FireOnReset() override;
    void FireOnClickedLinkLogo() override;
    void FireBeforeRMBMenuDisplay(LONGLONG treeItem, BOOL* noMenu, BOOL* showMenu,
                                  BOOL* greyZoom) override;
    void FireOnZoomSelection(LONGLONG treeItem) override;
    void FireOnRemoveTooltipIrrespectiveOfSelection() override;
    void FireOnEdit() override;
    void FireOnOpenStelvik() override;

    DECLARE_DISPATCH_MAP()
    DECLARE_EVENT_MAP()
    DECLARE_PROPPAGEIDS(CQELResultCtrl)

protected:
    void OnDraw(CDC* dc, const CRect& bounds, const CRect& invalid) override;
    // The control keeps no properties of its own: only their version.
    void DoPropExchange(CPropExchange* exchange) override;

    afx_msg int OnCreate(LPCREATESTRUCTW create);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The handle of a dialog control as a 32-bit integer; 0 without the dialog window.
    LONG HandleOf(int id) const;
    bool HasDialogWindow() const;

    std::unique_ptr<CQELResultDialog> m_paneDialog;
    CImageList m_treeImages;
    int m_previousView = PaneViewStart;
    int m_activeView = PaneViewStart;
    HHOOK m_mouseHook = nullptr;
};
