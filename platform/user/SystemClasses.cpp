/*
 * Fills the desktop's class table with the built-in controls and the dialog class, so that windows
 * can be created by those names. The registrations go through one helper, which builds a
 * WindowClass, marks it global and hands it to the desktop. The procedures themselves are declared
 * in the header.
 */
#include "SystemClasses.h"

#include "Desktop.h"

namespace user
{
namespace
{
void registerSystemClass(Desktop& desktop, const wchar_t* name, WNDPROC procedure, int windowExtra,
                         UINT style, LPCWSTR cursor, HBRUSH background, ATOM atom = 0)
{
    WindowClass made;
    made.name = name;
    made.atom = atom;
    made.style = style | CS_GLOBALCLASS;
    made.procedure = procedure;
    made.windowExtra = windowExtra;
    made.cursor = LoadCursorW(nullptr, cursor);
    made.background = background;
    made.global = true;
    desktop.addClass(std::move(made));
}
} // namespace

void registerSystemClasses(Desktop& desktop)
{
    // One pointer of window extra bytes, the room that controlState needs to keep a control's
    // state at index 0. A smaller value would make that slot's bounds check fail.
    constexpr int kPointer = sizeof(void*);
    registerSystemClass(desktop, L"Button", ButtonProc, kPointer,
                        CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, nullptr);
    registerSystemClass(desktop, L"Static", StaticProc, kPointer, CS_DBLCLKS, IDC_ARROW, nullptr);
    registerSystemClass(desktop, L"Edit", EditProc, kPointer, CS_DBLCLKS, IDC_IBEAM, nullptr);
    registerSystemClass(desktop, L"ComboBox", ComboBoxProc, kPointer, CS_DBLCLKS, IDC_ARROW,
                        nullptr);
    registerSystemClass(desktop, L"ScrollBar", ScrollBarProc, kPointer,
                        CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, nullptr);
    // The dialog class is the integer atom its name spells.
    registerSystemClass(desktop, L"#32770", DefDlgProcW, DLGWINDOWEXTRA, CS_DBLCLKS | CS_SAVEBITS,
                        IDC_ARROW, nullptr,
                        static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(WC_DIALOG)));
}
} // namespace user
