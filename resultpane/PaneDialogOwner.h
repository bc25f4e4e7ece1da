// What the pane dialog asks of the control that made it: the views it is told of,
// and the control's events that the dialog and its controls fire for the user's
// actions (each Fire... fires the event of that name). A sink may delete the
// control from inside any event: the control and the objects of its windows stay
// until the message being handled has returned, but the windows may be gone.
#pragma once

#include <windef.h>

class PaneDialogOwner
{
public:
    // Called while a view is applied: the view applied so far becomes the previous
    // view and this one the active view.
    virtual void UpdateViews(int view) = 0;

    virtual void FireOnRun() = 0;
    virtual void FireOnBuildRules() = 0;
    virtual void FireOnClose() = 0;
    virtual void FireOnTreeSelectChange(LONGLONG treeItem) = 0;
    virtual void FireOnHelp() = 0;
    // id is the control id of the edit that the pressed spin button steps.
    virtual void FireOnDeltaChange(LONG id, BOOL increase) = 0;
    virtual void FireOnDisplayTooltip(LONGLONG treeItem) = 0;
    virtual void FireOnRemoveTooltip() = 0;
    virtual void FireOnKillFocus(LONG id) = 0;
    virtual void FireOnRadioButtonClick(LONG id) = 0;
    virtual void FireOnDisplayTooltip2(LONG id, BOOL settings) = 0;
    virtual void FireOnReset() = 0;
    virtual void FireOnClickedLinkLogo() = 0;
    // The three flags start FALSE; the receivers' answers are written back.
    virtual void FireBeforeRMBMenuDisplay(LONGLONG treeItem, BOOL* noMenu, BOOL* showMenu,
                                          BOOL* greyZoom) = 0;
    virtual void FireOnZoomSelection(LONGLONG treeItem) = 0;
    virtual void FireOnRemoveTooltipIrrespectiveOfSelection() = 0;
    virtual void FireOnEdit() = 0;
    virtual void FireOnOpenStelvik() = 0;

protected:
    ~PaneDialogOwner() = default;
};
