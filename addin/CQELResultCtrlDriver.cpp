/*
 * Forwards each call to the pane control by dispatch id through InvokeHelper(). Handle() serves
 * the calls that take no argument and return a window handle, Call() those without argument or
 * result; members with arguments call InvokeHelper() themselves.
 */
#include "CQELResultCtrlDriver.h"

namespace
{
// The control finds a member by its number alone, so each value must match the control's dispatch
// interface. The negative one is the standard id for an About box.
enum : DISPID
{
    kGetTreeHandle = 1,
    kGetViewHandle = 2,
    kGetResultValHandle = 3,
    kGetResultBoxHandle = 4,
    kSetResultView = 5,
    kClearResultView = 6,
    kGetRunButtonHandle = 7,
    kSetQelvaneView = 8,
    kGetSettingBackButtonHandle = 9,
    kGetPictureBoxHandle = 10,
    kGetEditPartModHandle = 11,
    kGetActiveView = 12,
    kGetPreviousView = 13,
    kGetSettingParamHandle = 14,
    kActiveDocChangeNotify = 15,
    kAboutBox = -552,
};
} // namespace

LONG CQELResultCtrlDriver::Handle(DISPID id)
{
    // Starts at 0 and is ignored on failure, so a failed call cannot pass for a handle. Windows
    // keeps window handles within 32 significant bits, so a LONG holds one even in a 64-bit
    // process.
    LONG handle = 0;
    if (FAILED(InvokeHelper(id, DISPATCH_METHOD, VT_I4, &handle)))
        return 0;
    return handle;
}

void CQELResultCtrlDriver::Call(DISPID id)
{
    // The result is dropped: callers of these members are not told of a failure.
    InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr);
}

LONG CQELResultCtrlDriver::GetTreeHandle()
{
    return Handle(kGetTreeHandle);
}

LONG CQELResultCtrlDriver::GetViewHandle()
{
    return Handle(kGetViewHandle);
}

LONG CQELResultCtrlDriver::GetResultValHandle()
{
    return Handle(kGetResultValHandle);
}

LONG CQELResultCtrlDriver::GetResultBoxHandle()
{
    return Handle(kGetResultBoxHandle);
}

void CQELResultCtrlDriver::SetResultView(LPCWSTR htmlFilePath)
{
    InvokeHelper(kSetResultView, DISPATCH_METHOD, VT_EMPTY, nullptr, htmlFilePath);
}

void CQELResultCtrlDriver::ClearResultView()
{
    Call(kClearResultView);
}

LONG CQELResultCtrlDriver::GetRunButtonHandle()
{
    return Handle(kGetRunButtonHandle);
}

LONG CQELResultCtrlDriver::SetQelvaneView(LONG viewIndex, LONG processIndex)
{
    LONG handle = 0;
    if (FAILED(InvokeHelper(kSetQelvaneView, DISPATCH_METHOD, VT_I4, &handle, viewIndex,
                            processIndex)))
        return 0;
    return handle;
}

LONG CQELResultCtrlDriver::GetSettingBackButtonHandle()
{
    return Handle(kGetSettingBackButtonHandle);
}

LONG CQELResultCtrlDriver::GetPictureBoxHandle()
{
    return Handle(kGetPictureBoxHandle);
}

LONG CQELResultCtrlDriver::GetEditPartModHandle()
{
    return Handle(kGetEditPartModHandle);
}

void CQELResultCtrlDriver::GetActiveView(LONG* activeView)
{
    // The answer comes back through the pointer, and a failure is not reported. A caller should
    // therefore set the variable beforehand.
    InvokeHelper(kGetActiveView, DISPATCH_METHOD, VT_EMPTY, nullptr, activeView);
}

void CQELResultCtrlDriver::GetPreviousView(LONG* previousView)
{
    InvokeHelper(kGetPreviousView, DISPATCH_METHOD, VT_EMPTY, nullptr, previousView);
}

LONG CQELResultCtrlDriver::GetSettingParamHandle(LONG paramIndex)
{
    // Same rule as Handle(), which cannot pass an argument: 0 stands for failure.
    LONG handle = 0;
    if (FAILED(InvokeHelper(kGetSettingParamHandle, DISPATCH_METHOD, VT_I4, &handle, paramIndex)))
        return 0;
    return handle;
}

void CQELResultCtrlDriver::ActiveDocChangeNotify()
{
    Call(kActiveDocChangeNotify);
}

void CQELResultCtrlDriver::AboutBox()
{
    Call(kAboutBox);
}
