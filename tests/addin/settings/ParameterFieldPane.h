// The pane's parameter fields, the turning-only fields, the process radios (of the given
// button style) and the Reset button as children of a visible popup window of their own.
#pragma once

#include <RuleLimit.h>
#include <RuleParamSet.h>

#include <windows.h>

inline HWND CreateParameterFieldPane(DWORD radioStyle)
{
    const HWND pane = CreateWindowExW(0, L"Static", L"pane", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600,
                                      nullptr, nullptr, nullptr, nullptr);
    auto child = [pane](LPCWSTR windowClass, DWORD style, int id)
    {
        CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 20, pane,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    };
    for (const RuleLimit& limit : kRuleLimits)
        child(L"Edit", 0, limit.editId);
    for (const int id : {7090, 7095})
        child(L"Edit", 0, id);
    for (const int id : {7067, 7068, 7097, 7151})
        child(L"Button", radioStyle, id);
    child(L"Button", BS_PUSHBUTTON, RuleParamSet::kResetButtonId);
    return pane;
}
