// The add-in's calls into the result pane control, one per member of the control's
// dispatch interface. Window handles come back as 32-bit integers; 0 when the control has
// no such window or the call fails.
#pragma once

#include <afxdisp.h>

class CQELResultCtrlDriver : public COleDispatchDriver
{
public:
    using COleDispatchDriver::COleDispatchDriver;

    LONG GetTreeHandle();
    LONG GetViewHandle();
    LONG GetResultValHandle();
    LONG GetResultBoxHandle();
    void SetResultView(LPCWSTR htmlFilePath);
    void ClearResultView();
    LONG GetRunButtonHandle();
    LONG SetQelvaneView(LONG viewIndex, LONG processIndex);
    LONG GetSettingBackButtonHandle();
    LONG GetPictureBoxHandle();
    LONG GetEditPartModHandle();
    void GetActiveView(LONG* activeView);
    void GetPreviousView(LONG* previousView);
    LONG GetSettingParamHandle(LONG paramIndex);
    void ActiveDocChangeNotify();
    void AboutBox();

private:
    LONG Handle(DISPID id);
    void Call(DISPID id);
};
