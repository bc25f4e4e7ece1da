// Registration of the common control classes. They are registered when the
// library loads, as the system's common controls are, and again harmlessly by
// InitCommonControlsEx.
#include "Controls.h"

#include <commctrl.h>

namespace
{
void registerClass(LPCWSTR name, WNDPROC procedure, UINT style, LPCWSTR cursor)
{
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    info.style = style | CS_GLOBALCLASS;
    info.lpfnWndProc = procedure;
    info.cbWndExtra = sizeof(void*);
    info.hCursor = LoadCursorW(nullptr, cursor);
    info.lpszClassName = name;
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (!GetClassInfoExW(nullptr, name, &existing))
        RegisterClassExW(&info);
}

const bool kRegistered = InitCommonControlsEx(nullptr) != FALSE;
} // namespace

extern "C" BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*)
{
    registerClass(WC_TREEVIEWW, comctl::TreeViewProc, CS_DBLCLKS, IDC_ARROW);
    registerClass(UPDOWN_CLASSW, comctl::UpDownProc, CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    registerClass(PROGRESS_CLASSW, comctl::ProgressProc, CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    registerClass(TOOLTIPS_CLASSW, comctl::ToolTipProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
    return TRUE;
}

extern "C" void InitCommonControls()
{
    InitCommonControlsEx(nullptr);
}
