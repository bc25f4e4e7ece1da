// Message boxes and string resources.
#pragma once

#include "windef.h"

// The type is packed in fields: buttons in bits 0 to 3, icon in bits 4 to 7, default button in
// bits 8 to 11, modality above. MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 is 0x134; masking with
// MB_TYPEMASK gives 4 and with MB_DEFMASK 0x100. Compare the masked field as a whole:
// MB_ICONWARNING (0x30) contains the bits of both MB_ICONERROR and MB_ICONQUESTION.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONERROR 0x00000010L
#define MB_ICONHAND MB_ICONERROR
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONWARNING 0x00000030L
#define MB_ICONEXCLAMATION MB_ICONWARNING
#define MB_ICONINFORMATION 0x00000040L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L

// The ids start at 1, which leaves 0 free as the failure result of a message box. Dialogs use the
// same numbers: Enter without another default button sends IDOK, and Escape sends IDCANCEL.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

extern "C"
{
    // Nothing pops up: the box is recorded (see win32/observe.h) and answered with
    // the next scripted answer, or with the default button when none is scripted.
    WIN32_API int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

    // Loads a string of a resource module; 0 when the module or the string is missing.
    WIN32_API int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
}

// ---------------------------------------------------------------------------
// The window system: windows, messages, the message queue, painting, focus,
// dialogs, the standard controls, menus, cursors and icons (library "user").

using LPINT = int*;
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT(CALLBACK*)(int, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);

// GetMessageW and PeekMessageW fill this, and TranslateMessage and DispatchMessageW read it. hwnd
// is null for a message that belongs to the thread and not to a window; pt is in screen
// coordinates.
struct tagMSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using MSG = tagMSG;
using LPMSG = MSG*;

// Set cbSize to sizeof(WNDCLASSEXW) before passing it on. Apart from cbSize and hIconSm the
// members are those of WNDCLASSW, in the same order.
struct tagWNDCLASSEXW
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // Either a brush handle or a system colour index plus one, cast to HBRUSH. The plus one keeps
    // COLOR_SCROLLBAR (0) apart from null, which means no background brush; COLOR_WINDOW is passed
    // as 5 + 1 = 6.
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
using WNDCLASSEXW = tagWNDCLASSEXW;

struct tagWNDCLASSW
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
using WNDCLASSW = tagWNDCLASSW;

// What lParam points to in WM_NCCREATE and WM_CREATE. The members run in the reverse order of the
// CreateWindowExW parameters, so cy comes before cx and y before x; take care with positional
// initialisers.
struct tagCREATESTRUCTW
{
    // The last argument of CreateWindowExW, unchanged. A window procedure usually takes its object
    // pointer from here and stores it under GWLP_USERDATA.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCTW = tagCREATESTRUCTW;
using LPCREATESTRUCTW = CREATESTRUCTW*;

// In WM_WINDOWPOSCHANGING the handler may still edit these values; in WM_WINDOWPOSCHANGED they
// report what happened. Look at flags first: with SWP_NOSIZE, cx and cy carry no request, and the
// same goes for SWP_NOMOVE with x and y.
struct tagWINDOWPOS
{
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using WINDOWPOS = tagWINDOWPOS;
using LPWINDOWPOS = WINDOWPOS*;

// In WM_STYLECHANGING a change to styleNew alters the style that gets set; in WM_STYLECHANGED it
// is too late for that. wParam tells whether GWL_STYLE or GWL_EXSTYLE is meant.
struct tagSTYLESTRUCT
{
    DWORD styleOld;
    DWORD styleNew;
};
using STYLESTRUCT = tagSTYLESTRUCT;
using LPSTYLESTRUCT = STYLESTRUCT*;

struct tagNCCALCSIZE_PARAMS
{
    // On entry rgrc[0] is the proposed window rectangle; on return it must hold the client
    // rectangle. Leaving it as it is makes the client area cover the whole window.
    RECT rgrc[3];
    WINDOWPOS* lppos;
};
using NCCALCSIZE_PARAMS = tagNCCALCSIZE_PARAMS;

// WM_GETMINMAXINFO passes it with defaults filled in, so a handler overwrites just the limits it
// cares about and leaves the rest.
struct tagMINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using MINMAXINFO = tagMINMAXINFO;
using LPMINMAXINFO = MINMAXINFO*;

// BeginPaint fills this, and the same structure must go to EndPaint. rcPaint is in client
// coordinates; a nonzero fErase means that the background still has to be erased by the painter.
struct tagPAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using PAINTSTRUCT = tagPAINTSTRUCT;
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Set cbSize and fMask before a call; fMask selects the members that are read or written. The
// range includes both ends, and the page reduces the highest position: with nMin 0, nMax 99 and
// nPage 10 it is 99 - (10 - 1) = 90.
struct tagSCROLLINFO
{
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    // Unsigned, unlike its neighbours: nPage - 1 wraps to a huge number when the page is 0, so
    // convert to int before subtracting.
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using SCROLLINFO = tagSCROLLINFO;
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// Stands first in the larger notification structures, so the lParam of WM_NOTIFY can be read as
// NMHDR to learn the code and then cast to the full type. Keep it first in new ones.
struct tagNMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using NMHDR = tagNMHDR;
using LPNMHDR = NMHDR*;

struct tagTPMPARAMS
{
    UINT cbSize;
    RECT rcExclude;
};
using TPMPARAMS = tagTPMPARAMS;
using LPTPMPARAMS = TPMPARAMS*;

// fMask (MIIM_ flags) selects the members that count; the others are left alone. When reading
// text, cch goes in as the buffer size and comes back as the length, so set it again before the
// next item.
struct tagMENUITEMINFOW
{
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
using MENUITEMINFOW = tagMENUITEMINFOW;
using LPMENUITEMINFOW = MENUITEMINFOW*;
using LPCMENUITEMINFOW = const MENUITEMINFOW*;

struct tagICONINFO
{
    BOOL fIcon;
    // The hotspot has a meaning for cursors, that is, when fIcon is FALSE.
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using ICONINFO = tagICONINFO;

// Window messages.
#define WM_NULL 0x0000
// Arrives after WM_NCCREATE and before CreateWindowExW returns, so the caller does not have the
// handle yet. Returning -1 makes the creation fail.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
// lParam has the new client width in the low word and the height in the high word; wParam is one
// of the SIZE_ values below.
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
// Sent as long as part of the window is invalid, so the handler must validate it, through
// BeginPaint and EndPaint or ValidateRect. A handler that does neither is called again and again.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Ends the message loop: GetMessageW returns 0 for it, so it is not dispatched to a window
// procedure. Request it with PostQuitMessage.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// The first of the pair brackets the life of a window together with WM_NCDESTROY, which comes
// after WM_DESTROY. Per-window state is therefore best freed in WM_NCDESTROY; children and late
// messages may still need it in WM_DESTROY.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
// WM_KEYFIRST and WM_KEYLAST are the bounds of a filter for GetMessageW or PeekMessageW. The lower
// one equals WM_KEYDOWN, so the two cannot both be cases of one switch.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_UNICHAR 0x0109
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
// The low word of wParam is the control or menu id and the high word the notification code; lParam
// is the control, or 0 for a menu. EN_CHANGE from edit 100 arrives as wParam 0x03000064.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
#define WM_UNINITMENUPOPUP 0x0125
// The control kinds follow one another from 0x0132 to 0x0138. wParam is the device context to set
// colours in, and the handler's result is the background brush, which must stay alive after the
// handler returns.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
// Unlike the other mouse messages here, its lParam is in screen coordinates; use ScreenToClient
// before comparing it with client positions.
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_CAPTURECHANGED 0x0215
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_PRINTCLIENT 0x0318
// Numbers from here up to 0x7FFF belong to the window class, so the same number means different
// things to different windows. Dialogs already use WM_USER + 0 and + 1 (DM_GETDEFID, DM_SETDEFID);
// messages of the program itself start at WM_APP.
#define WM_USER 0x0400
#define WM_APP 0x8000

#define WHEEL_DELTA 120
// HIWORD gives an unsigned WORD, so the cast to short brings the sign back: a high word of 0xFF88
// is 65416 unsigned but -120 here, one notch towards the user.
#define GET_WHEEL_DELTA_WPARAM(w) (static_cast<short>(HIWORD(w)))
#define GET_KEYSTATE_WPARAM(w) (LOWORD(w))

// WM_SIZE
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_ACTIVATE
#define WA_INACTIVE 0
// Compare the low word of wParam with WA_INACTIVE rather than with WA_ACTIVE, or an activation by
// mouse click is missed.
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_MOUSEACTIVATE
#define MA_ACTIVATE 1
// The EAT variants also discard the click that caused the activation, so the window receives no
// button message for it.
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// WM_NCHITTEST
#define HTERROR (-2)
// The negative codes look different once packed in a word: in the lParam of WM_SETCURSOR, HTERROR
// is 0xFFFE, so cast LOWORD to short before comparing.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTBORDER 18

// Mouse and key flags of mouse messages.
#define MK_LBUTTON 0x0001
// These bits are in the wParam of mouse messages and can be combined. There is no bit for Alt; ask
// GetKeyState(VK_MENU) for it.
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Virtual keys.
#define VK_LBUTTON 0x01
// Virtual keys are plain numbers and not flags: VK_LBUTTON | VK_RBUTTON would be 3, which is
// VK_CANCEL. Letters and digits have no macro; their codes are those of 'A' to 'Z' and '0' to '9'.
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
// The arrow codes 0x25 to 0x28 equal the characters % & ' and (, so do not treat the wParam of
// WM_KEYDOWN as text; WM_CHAR carries characters.
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_APPS 0x5D
#define VK_F1 0x70
#define VK_F10 0x79
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_7 0xDE
// A key stroke that carries a character rather than a key (typed text); the
// character is in the high word of lParam.
#define VK_PACKET 0xE7

// Window styles.
#define WS_OVERLAPPED 0x00000000L
// Where long has 64 bits this constant is positive, but a style held in a LONG, as GetWindowLongW
// returns it, is negative with this bit set. Cast the style to DWORD before comparing for
// equality.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME. A window with just a border gives a nonzero style &
// WS_CAPTION, so test whether the result equals WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// The same bit as WS_GROUP, and WS_MAXIMIZEBOX is the same as WS_TABSTOP. For a control the bit
// concerns keyboard navigation, for a window with a caption it is a button; look at WS_CHILD
// before reading it.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_CHILDWINDOW WS_CHILD
#define WS_SIZEBOX WS_THICKFRAME
// Comes to 0x00CF0000. WS_OVERLAPPED adds nothing because it is 0, so its presence cannot be
// tested with &.
#define WS_OVERLAPPEDWINDOW                                                                        \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

// These go in the exStyle argument and under GWL_EXSTYLE. Their numbers overlap the ordinary
// styles (WS_EX_CONTROLPARENT is the same number as WS_TABSTOP), and mixing the two up draws no
// compiler error.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// The smallest int, -2147483648. Check for it before doing arithmetic with a position or size,
// since subtracting from it overflows.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// Window long indexes.
#define GWLP_WNDPROC (-4)
// Negative indexes name slots of the window system; indexes from 0 up are byte offsets into the
// extra bytes that the class reserved with cbWndExtra.
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
// Indexes for GetClassLongPtrW, a numbering of its own: GCLP_HCURSOR and GWLP_ID are both -12, so
// passing one to the wrong function names a different value.
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_WNDPROC (-24)
#define GCL_STYLE (-26)
#define GCL_CBWNDEXTRA (-18)
#define GCW_ATOM (-32)
// Byte offsets into the extra bytes of a dialog window, 8 apart to fit 64-bit pointers. For most
// messages a dialog procedure stores the real result here and returns TRUE; its own return value
// just says whether it handled the message.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
// A window class used for dialogs needs at least this much cbWndExtra, and its own extra data then
// starts at offset 48.
#define DLGWINDOWEXTRA 48

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// SetWindowPos; the last two are set by the window system in WM_WINDOWPOSCHANGED
// when the client area kept its size or its place.
#define SWP_NOSIZE 0x0001
// Most of these flags switch something off, so flags of 0 means move, resize, reorder and
// activate. To make a style change take effect and nothing else, pass NOSIZE, NOMOVE, NOZORDER and
// FRAMECHANGED, with NOACTIVATE: 0x37.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000
#define SWP_DRAWFRAME SWP_FRAMECHANGED
// Equal to a null handle, so a null insertAfter raises the window to the top; use SWP_NOZORDER to
// keep its place.
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define HWND_MESSAGE (reinterpret_cast<HWND>(-3))

// GetWindow, GetAncestor
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
// Gives the real parent, whereas GetParent returns the owner for an owned popup. GA_ROOT climbs
// the parents; GA_ROOTOWNER follows owners as well.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// RedrawWindow, ScrollWindowEx
#define RDW_INVALIDATE 0x0001
// The flags come in opposing pairs, such as INVALIDATE with VALIDATE and ERASE with NOERASE.
// RDW_ERASE has an effect together with RDW_INVALIDATE.
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
// Flags of ScrollWindowEx, despite sharing the prefix of the ShowWindow commands: SW_INVALIDATE is
// 2, as is SW_SHOWMINIMIZED.
#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004

// PeekMessage
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Hooks
#define WH_GETMESSAGE 3
#define WH_CBT 5
// A hook procedure acts on codes from 0 up; a negative code must go straight to CallNextHookEx.
#define HC_ACTION 0
#define HCBT_CREATEWND 3

// The lParam of HCBT_CREATEWND, which comes before the window gets WM_NCCREATE; wParam is the new
// handle. A window can be subclassed here before its first message.
struct tagCBT_CREATEWNDW
{
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};
using CBT_CREATEWNDW = tagCBT_CREATEWNDW;

// Parent notification codes of WM_PARENTNOTIFY are the messages WM_CREATE,
// WM_DESTROY and the mouse button messages.

// Scroll bars
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
// SB_HORZ to SB_BOTH above select a bar, while these are requests in the low word of the
// WM_HSCROLL or WM_VSCROLL wParam. The vertical and horizontal names share numbers, so one handler
// can serve both directions.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// For this and SB_THUMBTRACK the high word of wParam holds the position, cut to 16 bits: 70000
// arrives as 4464. For larger ranges read nTrackPos through GetScrollInfo with SIF_TRACKPOS.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Comes to 0x17 and leaves out SIF_DISABLENOSCROLL, which asks for a behaviour and selects no
// member.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

// Buttons
#define BS_PUSHBUTTON 0x00000000L
// The button kinds are numbers in the low four bits, not flags: BS_AUTOCHECKBOX (3) contains the
// bit of BS_DEFPUSHBUTTON (1). Mask with BS_TYPEMASK and compare.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// Equals BS_LEFT | BS_RIGHT, as BS_VCENTER equals BS_TOP | BS_BOTTOM, so mask with the combined
// value before comparing an alignment.
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
// Returns the check state together with BST_PUSHED and BST_FOCUS; a checked button with the focus
// gives 0x0009. BM_GETCHECK returns the check state alone.
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
// Zero, the same high word that a menu choice has in WM_COMMAND; a nonzero lParam shows that a
// button sent it.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// Statics
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ETCHEDFRAME 0x00000012L
// Five bits, one more than BS_TYPEMASK, since SS_ETCHEDFRAME is 0x12.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
// Without this style a static control does not report clicks with STN_CLICKED.
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define SS_ENDELLIPSIS 0x00004000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

// Edits
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EM_GETSEL 0x00B0
// wParam is the start and lParam the end, which is not included; 0 and -1 select the whole text.
#define EM_SETSEL 0x00B1
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// Also follows a change made by the program with SetWindowTextW, so a handler that sets the text
// of its own edit needs a guard against calling itself. EN_UPDATE comes earlier, before the new
// text is shown.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// Combo boxes (the drop-down list kind)
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
// Test for it in a signed type, since the messages return an LRESULT. As the argument of
// CB_SETCURSEL, -1 clears the selection.
#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
// The message carries no buffer size, so ask CB_GETLBTEXTLEN first and provide one more character
// for the terminator.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_FINDSTRINGEXACT 0x0158
#define CBN_SELCHANGE 1
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4

// Dialogs
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
// Two bits, 0x48. DS_SETFONT alone already gives a nonzero result with &, so compare the masked
// value with DS_SHELLFONT.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// The high word of the DM_GETDEFID result when there is a default button, whose id is in the low
// word: for IDOK the result is 0x534B0001. Without one the result is 0.
#define DC_HASDEFID 0x534B
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
#define MSGF_DIALOGBOX 0
#define MSGF_MENU 2

// Menus
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
// Zero, so it is what applies when MF_BYPOSITION is left out; a position passed without that flag
// is taken as a command id.
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_POPUP 0x00000010L
// Shares 0x1000 with MF_REMOVE; which one is meant depends on whether the value is an item state
// or an operation.
#define MF_DEFAULT 0x00001000L
#define MFT_STRING MF_STRING
#define MFT_SEPARATOR MF_SEPARATOR
#define MFS_ENABLED MF_ENABLED
// Both bits, MF_GRAYED | MF_DISABLED, unlike MF_GRAYED, which is just the first.
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_DEFAULT MF_DEFAULT
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_FTYPE 0x00000100
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
// Makes the track call return the chosen id in its BOOL result, with 0 for no choice, so menu ids
// used this way must not be 0.
#define TPM_RETURNCMD 0x0100L

// Cursors and icons of the system
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
// The same number as IDC_ARROW; the loading function decides whether it names an icon or a cursor.
// These system ids go with a null instance.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
#define LR_SHARED 0x00008000
#define DI_NORMAL 0x0003

// System metrics and colours
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26

// DrawText
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// DT_VCENTER and DT_BOTTOM take effect together with DT_SINGLELINE; DT_TOP and DT_LEFT are 0 and
// so are the defaults.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
// Measures instead of drawing and writes the needed size to the rectangle, so pass a copy if the
// original bounds are still needed.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_EDITCONTROL 0x00002000
#define DT_END_ELLIPSIS 0x00008000

#define MAKEINTRESOURCE MAKEINTRESOURCEW
// Puts a 16-bit number in a string pointer, which IS_INTRESOURCE can recognise because the upper
// bits are zero. Check for that before reading such a parameter as text.
#define MAKEINTATOM(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define WC_DIALOG MAKEINTATOM(0x8002)
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)

extern "C"
{
    // Classes
    WINUSERAPI ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* windowClass);
    // Returns 0 on failure; otherwise the atom can stand in for the class name through
    // MAKEINTATOM.
    WINUSERAPI ATOM WINAPI RegisterClassW(const WNDCLASSW* windowClass);
    WINUSERAPI BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE instance);
    WINUSERAPI BOOL WINAPI GetClassInfoExW(HINSTANCE instance, LPCWSTR className,
                                           WNDCLASSEXW* windowClass);
    WINUSERAPI BOOL WINAPI GetClassInfoW(HINSTANCE instance, LPCWSTR className,
                                         WNDCLASSW* windowClass);
    WINUSERAPI int WINAPI GetClassNameW(HWND window, LPWSTR className, int maxCount);
    WINUSERAPI ULONG_PTR WINAPI GetClassLongPtrW(HWND window, int index);

    // Windows
    WINUSERAPI HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName,
                                           DWORD style, int x, int y, int width, int height,
                                           HWND parent, HMENU menu, HINSTANCE instance,
                                           LPVOID param);
    WINUSERAPI BOOL WINAPI DestroyWindow(HWND window);
    // Window handles are not reused within a run, so an old handle gives FALSE here and does not
    // turn out to name a newer window.
    WINUSERAPI BOOL WINAPI IsWindow(HWND window);
    WINUSERAPI BOOL WINAPI IsChild(HWND parent, HWND window);
    WINUSERAPI HWND WINAPI GetParent(HWND window);
    WINUSERAPI HWND WINAPI SetParent(HWND child, HWND newParent);
    WINUSERAPI HWND WINAPI GetAncestor(HWND window, UINT flags);
    WINUSERAPI HWND WINAPI GetWindow(HWND window, UINT command);
    WINUSERAPI HWND WINAPI GetTopWindow(HWND window);
    WINUSERAPI HWND WINAPI GetDesktopWindow();
    WINUSERAPI BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC function, LPARAM param);
    WINUSERAPI LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index);
    // Returns the previous value, for GWLP_WNDPROC the procedure to pass to CallWindowProcW. Use
    // this form for pointers: SetWindowLongW takes a 32-bit LONG and would cut them.
    WINUSERAPI LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
    WINUSERAPI LONG WINAPI GetWindowLongW(HWND window, int index);
    WINUSERAPI LONG WINAPI SetWindowLongW(HWND window, int index, LONG value);
    WINUSERAPI int WINAPI GetDlgCtrlID(HWND window);
    WINUSERAPI BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text);
    WINUSERAPI int WINAPI GetWindowTextW(HWND window, LPWSTR text, int maxCount);
    WINUSERAPI int WINAPI GetWindowTextLengthW(HWND window);
    WINUSERAPI BOOL WINAPI SetPropW(HWND window, LPCWSTR name, HANDLE data);
    WINUSERAPI HANDLE WINAPI GetPropW(HWND window, LPCWSTR name);
    WINUSERAPI HANDLE WINAPI RemovePropW(HWND window, LPCWSTR name);

    // Position, size and visibility
    WINUSERAPI BOOL WINAPI ShowWindow(HWND window, int command);
    WINUSERAPI BOOL WINAPI IsWindowVisible(HWND window);
    WINUSERAPI BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height,
                                      BOOL repaint);
    WINUSERAPI BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                                        UINT flags);
    // Gives screen coordinates, while GetClientRect gives client coordinates with left and top at
    // 0; convert before combining the two.
    WINUSERAPI BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
    WINUSERAPI BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
    WINUSERAPI BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);
    WINUSERAPI BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);
    // count is the number of points. A RECT is laid out as two points, so it is converted by
    // casting its address and passing 2; a null window stands for the screen.
    WINUSERAPI int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
    WINUSERAPI HWND WINAPI WindowFromPoint(POINT point);
    WINUSERAPI HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point);
    // Grows a client rectangle in place to the window rectangle around it. Starting at 0, 0 the
    // left and top edges can become negative, so the window width is right - left and not right.
    WINUSERAPI BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
    WINUSERAPI BOOL WINAPI DragDetect(HWND window, POINT point);

    // Messages and the queue
    WINUSERAPI LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Returns before the message is handled, so data behind a pointer in lParam must outlive the
    // caller's stack frame.
    WINUSERAPI BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    WINUSERAPI void WINAPI PostQuitMessage(int exitCode);
    WINUSERAPI LRESULT WINAPI CallWindowProcW(WNDPROC procedure, HWND window, UINT message,
                                              WPARAM wParam, LPARAM lParam);
    WINUSERAPI LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    // The result has three cases despite its type: 0 for WM_QUIT, -1 for an error and otherwise a
    // positive value, so loop while it is greater than 0. first and last both 0 means no filter.
    WINUSERAPI BOOL WINAPI GetMessageW(LPMSG message, HWND window, UINT first, UINT last);
    WINUSERAPI BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT first, UINT last,
                                        UINT remove);
    WINUSERAPI LRESULT WINAPI DispatchMessageW(const MSG* message);
    // Call it before DispatchMessageW: it turns key messages into WM_CHAR, and without it edits
    // receive no typed text.
    WINUSERAPI BOOL WINAPI TranslateMessage(const MSG* message);
    WINUSERAPI BOOL WINAPI WaitMessage();
    WINUSERAPI DWORD WINAPI GetMessagePos();
    WINUSERAPI LONG WINAPI GetMessageTime();
    // Milliseconds in 32 bits, which wrap after about 49.7 days. Subtract as DWORD and the wrap
    // does no harm: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
    WINUSERAPI DWORD WINAPI GetTickCount();
    WINUSERAPI UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC function);
    WINUSERAPI BOOL WINAPI KillTimer(HWND window, UINT_PTR id);
    WINUSERAPI HHOOK WINAPI SetWindowsHookExW(int type, HOOKPROC function, HINSTANCE module,
                                              DWORD threadId);
    WINUSERAPI BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
    WINUSERAPI LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
    WINUSERAPI DWORD WINAPI GetCurrentThreadId();

    // Painting
    WINUSERAPI BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
    WINUSERAPI BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
    WINUSERAPI BOOL WINAPI UpdateWindow(HWND window);
    WINUSERAPI BOOL WINAPI RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
    WINUSERAPI BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
    // For use while handling WM_PAINT, paired with EndPaint; elsewhere take a context with GetDC
    // and give it back with ReleaseDC.
    WINUSERAPI HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
    WINUSERAPI BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
    WINUSERAPI HDC WINAPI GetDC(HWND window);
    WINUSERAPI int WINAPI ReleaseDC(HWND window, HDC dc);
    WINUSERAPI HWND WINAPI WindowFromDC(HDC dc);
    WINUSERAPI int WINAPI ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll,
                                         const RECT* clip, HRGN update, LPRECT updateRect,
                                         UINT flags);
    WINUSERAPI BOOL WINAPI ScrollWindow(HWND window, int dx, int dy, const RECT* scroll,
                                        const RECT* clip);
    WINUSERAPI int WINAPI DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
    WINUSERAPI int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
    WINUSERAPI int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
    WINUSERAPI BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);
    WINUSERAPI BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height,
                                      UINT step, HBRUSH flickerFree, UINT flags);
    WINUSERAPI DWORD WINAPI GetSysColor(int index);
    // The brush belongs to the system; do not pass it to DeleteObject.
    WINUSERAPI HBRUSH WINAPI GetSysColorBrush(int index);
    WINUSERAPI int WINAPI GetSystemMetrics(int index);

    // Focus, activation, capture, input state
    WINUSERAPI HWND WINAPI SetFocus(HWND window);
    WINUSERAPI HWND WINAPI GetFocus();
    WINUSERAPI HWND WINAPI SetActiveWindow(HWND window);
    WINUSERAPI HWND WINAPI GetActiveWindow();
    WINUSERAPI HWND WINAPI GetForegroundWindow();
    WINUSERAPI BOOL WINAPI SetForegroundWindow(HWND window);
    WINUSERAPI HWND WINAPI SetCapture(HWND window);
    WINUSERAPI BOOL WINAPI ReleaseCapture();
    WINUSERAPI HWND WINAPI GetCapture();
    WINUSERAPI BOOL WINAPI EnableWindow(HWND window, BOOL enable);
    WINUSERAPI BOOL WINAPI IsWindowEnabled(HWND window);
    // The top bit means the key is down, which makes the SHORT negative, so test for < 0. The
    // lowest bit is the toggle state, so testing for nonzero can report a key that is up.
    WINUSERAPI SHORT WINAPI GetKeyState(int virtualKey);
    WINUSERAPI SHORT WINAPI GetAsyncKeyState(int virtualKey);
    WINUSERAPI BOOL WINAPI GetCursorPos(LPPOINT point);
    WINUSERAPI BOOL WINAPI SetCursorPos(int x, int y);
    WINUSERAPI HCURSOR WINAPI SetCursor(HCURSOR cursor);
    WINUSERAPI HCURSOR WINAPI GetCursor();

    // Dialogs
    WINUSERAPI HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent,
                                              DLGPROC dialogProc, LPARAM param);
    // Runs its own message loop and returns after EndDialog, with the value given there. Finish
    // such a dialog with EndDialog and not with DestroyWindow; one made by CreateDialogParamW is
    // the opposite case.
    WINUSERAPI INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent,
                                              DLGPROC dialogProc, LPARAM param);
    WINUSERAPI BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
    WINUSERAPI LRESULT WINAPI DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // Call it in the message loop before TranslateMessage. When it returns TRUE the message has
    // been dealt with and must not be dispatched again.
    WINUSERAPI BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG message);
    WINUSERAPI HWND WINAPI GetDlgItem(HWND dialog, int id);
    WINUSERAPI LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
    WINUSERAPI BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
    WINUSERAPI UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount);
    WINUSERAPI BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
    WINUSERAPI UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
    WINUSERAPI BOOL WINAPI CheckRadioButton(HWND dialog, int first, int last, int check);
    WINUSERAPI HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
    WINUSERAPI HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
    // Converts dialog units to pixels in place: four horizontal units are one average character
    // width and eight vertical units one character height. With a 6 by 13 font, 50 units across
    // are 75 pixels and 16 down are 26.
    WINUSERAPI BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
    WINUSERAPI LONG WINAPI GetDialogBaseUnits();

    // Scroll bars of windows and scroll-bar controls
    WINUSERAPI int WINAPI SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
    WINUSERAPI BOOL WINAPI GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
    WINUSERAPI int WINAPI SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
    WINUSERAPI int WINAPI GetScrollPos(HWND window, int bar);
    WINUSERAPI BOOL WINAPI SetScrollRange(HWND window, int bar, int minimum, int maximum,
                                          BOOL redraw);
    WINUSERAPI BOOL WINAPI GetScrollRange(HWND window, int bar, LPINT minimum, LPINT maximum);
    WINUSERAPI BOOL WINAPI ShowScrollBar(HWND window, int bar, BOOL show);

    // Menus
    WINUSERAPI HMENU WINAPI CreateMenu();
    WINUSERAPI HMENU WINAPI CreatePopupMenu();
    WINUSERAPI BOOL WINAPI DestroyMenu(HMENU menu);
    WINUSERAPI BOOL WINAPI IsMenu(HMENU menu);
    WINUSERAPI HMENU WINAPI LoadMenuW(HINSTANCE instance, LPCWSTR name);
    // With MF_POPUP the id argument is the handle of the submenu, which is why it is a UINT_PTR
    // and not a UINT.
    WINUSERAPI BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text);
    WINUSERAPI BOOL WINAPI InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id,
                                       LPCWSTR text);
    // Detaches a submenu and leaves it alive, whereas DeleteMenu destroys it; after RemoveMenu the
    // caller has to destroy it or attach it elsewhere.
    WINUSERAPI BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags);
    WINUSERAPI BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags);
    WINUSERAPI HMENU WINAPI GetSubMenu(HMENU menu, int position);
    WINUSERAPI int WINAPI GetMenuItemCount(HMENU menu);
    // Gives 0xFFFFFFFF, that is -1 as UINT, for an item that opens a submenu, so check for that
    // before using the result as a command.
    WINUSERAPI UINT WINAPI GetMenuItemID(HMENU menu, int position);
    WINUSERAPI UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags);
    WINUSERAPI int WINAPI GetMenuStringW(HMENU menu, UINT id, LPWSTR text, int maxCount,
                                         UINT flags);
    WINUSERAPI BOOL WINAPI GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition,
                                            LPMENUITEMINFOW info);
    WINUSERAPI BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT enable);
    WINUSERAPI DWORD WINAPI CheckMenuItem(HMENU menu, UINT id, UINT check);
    WINUSERAPI BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved,
                                          HWND owner, const RECT* rect);
    WINUSERAPI BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner,
                                            LPTPMPARAMS params);

    // Cursors, icons and bitmaps from resource modules
    WINUSERAPI HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name);
    WINUSERAPI HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name);
    WINUSERAPI HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name);
    WINUSERAPI HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width,
                                        int height, UINT flags);
    WINUSERAPI HICON WINAPI CopyIcon(HICON icon);
    WINUSERAPI BOOL WINAPI DestroyIcon(HICON icon);
    WINUSERAPI BOOL WINAPI DestroyCursor(HCURSOR cursor);
    WINUSERAPI BOOL WINAPI GetIconInfo(HICON icon, ICONINFO* info);
}

// A macro that passes 0 as the extended style, so the name cannot be used as a function pointer;
// CreateDialogW and DialogBoxW below are macros too and pass 0 as the WM_INITDIALOG parameter.
#define CreateWindowW(className, windowName, style, x, y, width, height, parent, menu, instance,   \
                      param)                                                                       \
    CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance,  \
                    param)
#define CreateDialogW(instance, name, parent, proc)                                                \
    CreateDialogParamW(instance, name, parent, proc, 0)
#define DialogBoxW(instance, name, parent, proc) DialogBoxParamW(instance, name, parent, proc, 0)
