/*
 * Builds the note for a pane control and places it on screen. ShowParameterHelp measures the
 * control and its parent, asks HelpTexts for the words and hands both to the host; when HelpTexts
 * answers false, no note appears.
 */
#include "ParameterHelp.h"

#include "CLangResourceScope.h"
#include "LoadText.h"
#include "RuleLimit.h"

#include <atlbase.h>

#include <algorithm>

namespace paramhelp
{
namespace
{
constexpr int kFieldOffset = 15;
constexpr int kButtonOffset = 0;
constexpr LONG kLeftEdgeZone = 200;
} // namespace

bool HelpTexts(int controlId, bool busy, CString& title, CString& message)
{
    // LoadText reads from the resources this scope selects, so the scope stays open until the last
    // string is loaded.
    CLangResourceScope scope;
    // Busy is tested before the field lookup, so while busy even an id without a field gets the
    // title.
    if (busy)
    {
        title = LoadText(kBusyTitle);
        message.Empty();
        return true;
    }
    const int index = LimitIndexOfField(controlId);
    if (index < 0)
        return false;
    const RuleLimit& limit = kRuleLimits[index];
    title = LoadText(limit.helpTitleId);
    message = LoadText(kDescriptionLeadIn) + LoadText(limit.helpDescriptionId) + L"\n\n" +
              LoadText(limit.helpRangeId);
    return true;
}

void ShowParameterHelp(IVortell* host, int controlId, HWND control, bool busy)
{
    if (host == nullptr || control == nullptr)
        return;
    const HWND parent = GetParent(control);
    if (parent == nullptr)
        return;
    RECT controlRect{};
    RECT parentRect{};
    GetWindowRect(control, &controlRect);
    GetWindowRect(parent, &parentRect);

    // Half way down, then half way again towards the bottom.
    int y = controlRect.top + (controlRect.bottom - controlRect.top) / 2;
    // For a control from 100 to 120 this gives 110, then 115, three quarters of the way down.
    y = y + (controlRect.bottom - y) / 2;
    const LONG leftX = controlRect.left;
    // A control reaching beyond its parent counts only up to the parent's right edge.
    const LONG rightX = std::min(controlRect.right, parentRect.right);

    CString title;
    CString message;
    if (!HelpTexts(controlId, busy, title, message))
        return;
    const int offset =
        controlId == kRunButtonId || controlId == kBackButtonId ? kButtonOffset : kFieldOffset;
    const bool toTheRight = controlRect.left <= kLeftEdgeZone;
    host->ShowPopupNote(toTheRight ? rightX + offset : leftX - offset, y,
                        toTheRight ? voNoteRight : voNoteLeft, CComBSTR(title.GetString()),
                        CComBSTR(message.GetString()), CComBSTR(L""));
}
} // namespace paramhelp
