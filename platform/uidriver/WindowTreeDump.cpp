/*
 * Builds the text dump by walking the windows recursively, with one wide string stream passed down
 * to collect the output. For each window the line is put together from its class, id, text and
 * rectangle, then the state its class shows, then its scroll bars. Only after the line break
 * follow the items of a tree view and the child windows, one level deeper. Control state is mostly
 * read by sending the control's own messages, so the dump shows what the control answers.
 */
#include "uidriver/WindowTreeDump.h"

#include <commctrl.h>
#include <user/Headless.h>
#include <wcrt.h>
#include <win32/utf8.h>

#include <sstream>

namespace uidriver
{
namespace
{
// Escapes line breaks, tabs, quotes and backslashes so that a text with several lines stays on one
// line of the dump. A backslash is doubled, which keeps a real line break (\n) distinct from a
// typed backslash and n (\\n).
std::wstring quoted(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text)
    {
        if (c == L'\n')
            out += L"\\n";
        else if (c == L'\r')
            out += L"\\r";
        else if (c == L'\t')
            out += L"\\t";
        else if (c == L'"' || c == L'\\')
            out += std::wstring{L'\\', c};
        else
            out += c;
    }
    return out + L"\"";
}

std::wstring classOf(HWND window)
{
    wchar_t name[64];
    // The buffer is not initialized, so it is read only when the call reports success; otherwise
    // the class is empty.
    return GetClassNameW(window, name, 64) ? name : L"";
}

// Window class names ignore case, so "BUTTON" matches "Button" here too.
bool isClass(const std::wstring& name, const wchar_t* wanted)
{
    return _wcsicmp(name.c_str(), wanted) == 0;
}

std::wstring textOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One element more than the length, for the terminating null that GetWindowTextW writes; the
    // resize below drops it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void describeScrollBars(HWND window, DWORD style, std::wostringstream& out)
{
    constexpr std::pair<int, const wchar_t*> kBars[] = {{SB_VERT, L" vscroll="},
                                                        {SB_HORZ, L" hscroll="}};
    for (const auto& [bar, name] : kBars)
    {
        // A bar is listed only if the window has its style bit, whatever scroll range may be set.
        if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
            continue;
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(window, bar, &info);
        out << name << info.nMin << L".." << info.nMax << L" page=" << info.nPage << L" pos="
            << info.nPos;
    }
}

void describeClass(HWND window, const std::wstring& name, DWORD style, std::wostringstream& out)
{
    if (isClass(name, L"Button"))
    {
        // Button types are numbers within the masked bits, not flags, so they are compared after
        // masking.
        const DWORD type = style & BS_TYPEMASK;
        const LRESULT check = SendMessageW(window, BM_GETCHECK, 0, 0);
        if (check == BST_CHECKED)
            out << L" checked";
        else if (check == BST_INDETERMINATE)
            out << L" indeterminate";
        if (type == BS_DEFPUSHBUTTON)
            out << L" default";
    }
    else if (isClass(name, L"Static"))
    {
        const DWORD type = style & SS_TYPEMASK;
        if (type == SS_BITMAP || type == SS_ICON)
        {
            const auto image = reinterpret_cast<HANDLE>(SendMessageW(
                window, STM_GETIMAGE, type == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON, 0));
            // Without a name, a picture that has a handle shows as "unnamed" and one without shows
            // as "none".
            const std::wstring shown = user::headless::imageName(image);
            out << L" image=" << (shown.empty() ? (image ? L"unnamed" : L"none") : shown);
        }
    }
    else if (isClass(name, UPDOWN_CLASSW))
    {
        const auto buddy = reinterpret_cast<HWND>(SendMessageW(window, UDM_GETBUDDY, 0, 0));
        int lower = 0, upper = 0;
        // The 32-bit form writes both limits through pointers, so they aren't cut to 16 bits.
        SendMessageW(window, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                     reinterpret_cast<LPARAM>(&upper));
        BOOL error = FALSE;
        const LRESULT position =
            SendMessageW(window, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
        out << L" buddy=";
        if (buddy)
            out << L"#" << GetDlgCtrlID(buddy);
        else
            out << L"none";
        out << L" range=" << lower << L".." << upper << L" pos=" << position;
    }
    else if (isClass(name, PROGRESS_CLASSW))
    {
        PBRANGE range{};
        // The structure receives both limits; the message's return value carries just one of them.
        SendMessageW(window, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        out << L" range=" << range.iLow << L".." << range.iHigh << L" pos="
            << SendMessageW(window, PBM_GETPOS, 0, 0);
    }
}

// Loops over the siblings from first on and recurses for the children. A null first, as a leaf's
// child gives, ends the recursion. Children of collapsed items are listed as well, since expansion
// isn't tested before descending.
void dumpItems(HWND tree, HTREEITEM first, int depth, std::wostringstream& out)
{
    const HTREEITEM caret =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    for (HTREEITEM item = first; item;
         item = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
    {
        wchar_t text[512] = L"";
        TVITEMW info{};
        info.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        info.hItem = item;
        info.pszText = text;
        info.cchTextMax = 512;
        info.stateMask = 0xFFFFFFFF;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
        out << std::wstring(static_cast<std::size_t>(depth) * 2, L' ') << L"- " << quoted(text)
            << L" image=" << info.iImage << L"/" << info.iSelectedImage;
        // Caret and selected state are read separately, so an item can be marked without being the
        // caret.
        if (item == caret)
            out << L" caret";
        if (info.state & TVIS_SELECTED)
            out << L" marked";
        if (info.state & TVIS_EXPANDED)
            out << L" expanded";
        out << L"\n";
        const auto child = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        dumpItems(tree, child, depth + 1, out);
    }
}

void dumpWindow(HWND window, int depth, std::wostringstream& out)
{
    const std::wstring name = classOf(window);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    RECT rect;
    GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates. For a child the rectangle's two corners are
    // mapped as two points: with the parent's client area at 100,50, a child at 110,70 to 185,93
    // prints as 10,20 75x23.
    if (style & WS_CHILD)
        MapWindowPoints(nullptr, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&rect),
                        2);
    out << std::wstring(static_cast<std::size_t>(depth) * 2, L' ') << name << L" #"
        << GetDlgCtrlID(window) << L" " << quoted(textOf(window)) << L" " << rect.left << L","
        << rect.top << L" " << rect.right - rect.left << L"x" << rect.bottom - rect.top;
    // This is the window's own style bit: a visible child of a hidden parent isn't marked hidden.
    if (!(style & WS_VISIBLE))
        out << L" hidden";
    if (style & WS_DISABLED)
        out << L" disabled";
    if (GetFocus() == window)
        out << L" focused";
    describeClass(window, name, style, out);
    describeScrollBars(window, style, out);
    out << L"\n";
    // Items and child windows share the same indent; items come first and are told apart by their
    // leading dash.
    if (isClass(name, WC_TREEVIEWW))
        dumpItems(window,
                  reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_ROOT, 0)),
                  depth + 1, out);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        dumpWindow(child, depth + 1, out);
}
} // namespace

std::wstring dumpWindowTree(HWND root)
{
    std::wostringstream out;
    // A null or destroyed root gives an empty string.
    if (IsWindow(root))
        dumpWindow(root, 0, out);
    return out.str();
}

std::string dumpWindowTreeUtf8(HWND root)
{
    return win32::toUtf8(dumpWindowTree(root));
}
} // namespace uidriver
