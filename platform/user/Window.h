// A window of the window system, as the system keeps it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace user
{
struct WindowClass
{
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;
    bool global = false;
};

struct ScrollBarState
{
    int minimum = 0;
    int maximum = 100;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
};

// What the dialog manager keeps for a window made from a dialog template.
struct DialogInfo
{
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{};
    UINT defaultId = IDOK;
    HWND lastFocus = nullptr;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
};

struct Window
{
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    HWND parent = nullptr; // null for top-level windows (the desktop is their parent)
    HWND owner = nullptr;
    std::wstring text;
    // Both rectangles in the client coordinates of the parent (of the screen for
    // top-level windows).
    RECT rect{};
    RECT client{};
    std::vector<HWND> children; // top of the z-order first
    LONG_PTR userData = 0;
    std::vector<std::pair<std::wstring, HANDLE>> properties;
    std::vector<BYTE> extra;
    // Painting: the part of the client area to repaint (client coordinates).
    RECT update{};
    bool eraseNeeded = false;
    bool internalPaint = false;
    bool paintBegun = false;   // BeginPaint was called since the last paint message
    bool paintCounted = false; // counted in Desktop::windowsToPaint
    ScrollBarState scroll[2];  // SB_HORZ, SB_VERT of a window with WS_HSCROLL/WS_VSCROLL
    std::unique_ptr<DialogInfo> dialog;
    bool destroying = false;
    int calls = 0;        // calls of its procedure under way
    bool removed = false; // no longer in the desktop's table

    bool visibleStyle() const { return (style & WS_VISIBLE) != 0; }
    bool isChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
};
} // namespace user
