// What the pane dialog asks of the control that made it: the views it is told of,
// and the control's events that the dialog and its controls fire for the user's
// actions (each Fire... fires the event of that name).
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
    virtual void FireOnHelp() = 0;
    // id is the control id of the edit that the pressed spin button steps.
    virtual void FireOnDeltaChange(LONG id, BOOL increase) = 0;
    virtual void FireOnRemoveTooltip() = 0;
    virtual void FireOnKillFocus(LONG id) = 0;
    virtual void FireOnRadioButtonClick(LONG id) = 0;
    virtual void FireOnDisplayTooltip2(LONG id, BOOL settings) = 0;
    virtual void FireOnReset() = 0;
    virtual void FireOnClickedLinkLogo() = 0;
    virtual void FireOnEdit() = 0;
    virtual void FireOnOpenStelvik() = 0;

protected:
    ~PaneDialogOwner() = default;
};
