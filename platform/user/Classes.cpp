// Window classes.
#include "Desktop.h"

#include <algorithm>
#include <cwchar>

// Translates between the Win32 class structures and the user::WindowClass records that the desktop
// keeps, and answers questions about a window's class. RegisterClassW widens its argument and
// passes it to RegisterClassExW, and GetClassInfoW likewise relies on GetClassInfoExW, so checking
// and copying each live in one place. Registration copies the class name, while a class query
// hands back a pointer into the stored record. Failures answer zero.
extern "C" ATOM RegisterClassExW(const WNDCLASSEXW* info)
{
    // The size must match exactly, so a structure laid out differently is refused before it is
    // copied. Negative extra byte counts are refused here too.
    if (!info || info->cbSize != sizeof(WNDCLASSEXW) || !info->lpszClassName ||
        !info->lpfnWndProc || info->cbWndExtra < 0 || info->cbClsExtra < 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    user::WindowClass made;
    made.name = info->lpszClassName;
    made.style = info->style;
    made.procedure = info->lpfnWndProc;
    made.classExtra = info->cbClsExtra;
    made.windowExtra = info->cbWndExtra;
    made.instance = info->hInstance;
    made.icon = info->hIcon;
    made.cursor = info->hCursor;
    made.background = info->hbrBackground;
    // An integer resource is a small number in the place of a pointer and must not be read as a
    // string.
    if (info->lpszMenuName && !IS_INTRESOURCE(info->lpszMenuName))
        made.menuName = info->lpszMenuName;
    // A global class can be found from other instances too, because Desktop::findClass falls back
    // to it when the asking instance has no class of that name.
    made.global = (info->style & CS_GLOBALCLASS) != 0;
    return user::desktop().addClass(std::move(made));
}

extern "C" ATOM RegisterClassW(const WNDCLASSW* info)
{
    if (!info)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The values follow the field order of WNDCLASSEXW: the size comes first, and the small icon,
    // which WNDCLASSW lacks, comes last as null.
    const WNDCLASSEXW extended{sizeof(WNDCLASSEXW), info->style,         info->lpfnWndProc,
                               info->cbClsExtra,    info->cbWndExtra,    info->hInstance,
                               info->hIcon,         info->hCursor,       info->hbrBackground,
                               info->lpszMenuName,  info->lpszClassName, nullptr};
    return RegisterClassExW(&extended);
}

extern "C" BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance)
{
    return user::desktop().removeClass(className, instance) ? TRUE : FALSE;
}

extern "C" BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* info)
{
    const auto found = user::desktop().findClass(className, instance);
    if (!found || !info)
    {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    info->style = found->style;
    info->lpfnWndProc = found->procedure;
    info->cbClsExtra = found->classExtra;
    info->cbWndExtra = found->windowExtra;
    info->hInstance = found->instance;
    info->hIcon = found->icon;
    info->hCursor = found->cursor;
    info->hbrBackground = found->background;
    info->lpszMenuName = nullptr;
    // This points into the stored class, so it is good only while that class lives.
    info->lpszClassName = found->name.c_str();
    info->hIconSm = nullptr;
    // Success is the class's atom, not exactly TRUE, so callers must test for nonzero.
    return found->atom;
}

extern "C" BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* info)
{
    WNDCLASSEXW extended{};
    extended.cbSize = sizeof(extended);
    // The lookup fills a local structure, so a null info still learns whether the class exists.
    const BOOL found = GetClassInfoExW(instance, className, &extended);
    if (found && info)
        *info = WNDCLASSW{extended.style,        extended.lpfnWndProc,   extended.cbClsExtra,
                          extended.cbWndExtra,   extended.hInstance,     extended.hIcon,
                          extended.hCursor,      extended.hbrBackground, extended.lpszMenuName,
                          extended.lpszClassName};
    return found;
}

extern "C" int GetClassNameW(HWND window, LPWSTR className, int maxCount)
{
    const user::Window* found = user::window(window);
    if (!found || !className || maxCount <= 0)
        return 0;
    const std::wstring_view name = user::className(*found);
    // One place is kept for the terminator: "ComboBox" with maxCount 5 gives "Comb" and answers 4.
    const int copied = std::min(static_cast<int>(name.size()), maxCount - 1);
    std::wmemcpy(className, name.data(), static_cast<std::size_t>(copied));
    className[copied] = 0;
    return copied;
}

extern "C" ULONG_PTR GetClassLongPtrW(HWND window, int index)
{
    const user::Window* found = user::window(window);
    if (!found || !found->windowClass)
        return 0;
    const user::WindowClass& c = *found->windowClass;
    switch (index)
    {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c.procedure);
    case GCL_STYLE:
        return c.style;
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(c.windowExtra);
    case GCW_ATOM:
        return c.atom;
    default:
        // Zero can also be a real value, such as a class without a cursor; the last error marks an
        // unsupported index.
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}
