// What the pane dialog asks of the control that made it.
#pragma once

class PaneDialogOwner
{
public:
    // Called while a view is applied: the view applied so far becomes the previous
    // view and this one the active view.
    virtual void UpdateViews(int view) = 0;

protected:
    ~PaneDialogOwner() = default;
};
