// Registration of the common control classes. They are registered when the
// library loads, as the system's common controls are, and again harmlessly by
// InitCommonControlsEx; they are unregistered when it unloads.
#include "Controls.h"

#include <commctrl.h>

#include <utility>

namespace
{
const std::pair<LPCWSTR, WNDPROC> kClasses[] = {{WC_TREEVIEWW, comctl::TreeViewProc},
                                                {UPDOWN_CLASSW, comctl::UpDownProc},
                                                {PROGRESS_CLASSW, comctl::ProgressProc},
                                                {TOOLTIPS_CLASSW, comctl::ToolTipProc}};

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

// The window manager keeps a class until it is unregistered: one left behind
// would send its windows' messages into a library no longer mapped.
class ClassRegistration
{
public:
    ClassRegistration() { InitCommonControlsEx(nullptr); }
    ~ClassRegistration()
    {
        for (const auto& [name, procedure] : kClasses)
        {
            WNDCLASSEXW existing{};
            existing.cbSize = sizeof(existing);
            if (GetClassInfoExW(nullptr, name, &existing) && existing.lpfnWndProc == procedure)
                UnregisterClassW(name, nullptr);
        }
    }
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;
};

const ClassRegistration kRegistration;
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
