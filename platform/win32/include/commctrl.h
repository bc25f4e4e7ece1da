// The common controls (library "comctl"): tree view, up-down, progress bar,
// tooltips and image lists.
#pragma once

#include "windows.h"

#include <cstring>

#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_STANDARD_CLASSES 0x00004000
// Covers the low eight bits, so it includes the tree view, bar, up-down and progress flags above,
// but not ICC_STANDARD_CLASSES at 0x4000.
#define ICC_WIN95_CLASSES 0x000000FF

// The caller sets dwSize to the size of this structure and combines the ICC_ flags in dwICC.
struct tagINITCOMMONCONTROLSEX
{
    DWORD dwSize;
    DWORD dwICC;
};
using INITCOMMONCONTROLSEX = tagINITCOMMONCONTROLSEX;
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

#define WC_TREEVIEWW L"SysTreeView32"
#define UPDOWN_CLASSW L"msctls_updown32"
#define PROGRESS_CLASSW L"msctls_progress32"
#define TOOLTIPS_CLASSW L"tooltips_class32"

// Notifications common to the controls.
#define NM_FIRST (0U - 0U)
// Notification codes count down from zero in unsigned arithmetic, so this one is 0xFFFFFFFE.
// Compare them with the unsigned code in NMHDR; widening them to a 64-bit signed type gives a
// large positive number, not -2.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)

// Image lists
#define ILC_MASK 0x00000001
// The depths are values rather than independent flags: ILC_COLOR8 | ILC_COLOR16 equals
// ILC_COLOR24. Choose one depth and add ILC_MASK where a mask is wanted.
#define ILC_COLOR 0x00000000
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
// Neither this nor CLR_DEFAULT can be mistaken for an RGB colour, whose top byte is zero.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

// Up-down controls
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100
#define UD_MAXVAL 0x7fff
// The limits are symmetric, -32767 to 32767, so both fit a signed 16-bit half of a message
// parameter.
#define UD_MINVAL (-UD_MAXVAL)
// Packs both limits into the two halves of lParam; UDM_SETRANGE32 passes them as whole integers
// for wider ranges.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
#define UDN_FIRST (0U - 721)
#define UDN_DELTAPOS (UDN_FIRST - 1)

// The header comes first so that a WM_NOTIFY handler can read the code through NMHDR and then cast
// the same pointer to this type. iDelta is the proposed change, sent before the position moves,
// and a nonzero reply refuses it.
struct tagNMUPDOWN
{
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using NMUPDOWN = tagNMUPDOWN;
using LPNMUPDOWN = NMUPDOWN*;

// Progress bars
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
// Control messages above WM_USER have a meaning only within one window class: this number is also
// TTM_ACTIVATE, so a message sent to the wrong kind of window is taken for another.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

// Holds both limits as full integers, so ranges set with PBM_SETRANGE32 come back uncut.
struct PBRANGE
{
    int iLow;
    int iHigh;
};

// Tooltips
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_POP (WM_USER + 28)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_SETTOOLINFOW (WM_USER + 54)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)
#define TTM_GETCURRENTTOOLW (WM_USER + 59)
#define TTN_FIRST (0U - 520)
// The narrow and wide requests have different codes, and each goes with its own structure,
// NMTTDISPINFOA or NMTTDISPINFOW.
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_NEEDTEXTW TTN_GETDISPINFOW
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
// A marker rather than an address, so it must not be dereferenced. As a tool's text it makes the
// tooltip ask for the text with TTN_GETDISPINFOW when it is needed.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(-1))

// The caller fills cbSize first. The pair hwnd and uId identifies a tool, so later messages about
// it must repeat both.
struct tagTOOLINFOW
{
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    // An identifier chosen by the program, or a window handle when uFlags has TTF_IDISHWND.
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
using TOOLINFOW = tagTOOLINFOW;
using LPTOOLINFOW = TOOLINFOW*;
#define TTTOOLINFOW_V2_SIZE sizeof(TOOLINFOW)

struct tagNMTTDISPINFOW
{
    NMHDR hdr;
    LPWSTR lpszText;
    // Room for 79 characters and a null; a handler with a longer text points lpszText at its own
    // storage, which must outlive the call.
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using NMTTDISPINFOW = tagNMTTDISPINFOW;
using LPNMTTDISPINFOW = NMTTDISPINFOW*;

// Its text array is narrow, so the members after it lie at other offsets than in the wide form.
// Cast by the notification's code.
struct tagNMTTDISPINFOA
{
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using NMTTDISPINFOA = tagNMTTDISPINFOA;
using LPNMTTDISPINFOA = NMTTDISPINFOA*;

// Tree views
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000

// These bits go into an item's mask and say which members are valid or wanted; members without
// their bit are ignored.
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_STATEIMAGEMASK 0xF000
// Moves an image index into the four bits of TVIS_STATEIMAGEMASK: index 2 becomes 0x2000. Indexes
// above 15 fall outside the mask, and 0 means no state image.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

// The TVI_ values are markers near the top of the address range, not real items. They may be given
// as parent or insertion place, but not used as the handle of an existing item.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

// The TVGN_ codes are plain values, not flags: 3 is the parent, not next and previous together.
// Test them for equality.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
// Comes to 0x46: icon, label and state icon. Hits on the indent, the button or the space to the
// right do not count as on the item.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TV_FIRST 0x1100
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_GETITEMSTATE (TV_FIRST + 39)
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_GETITEMW (TV_FIRST + 62)
#define TVM_SETITEMW (TV_FIRST + 63)

#define TVN_FIRST (0U - 400)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_DELETEITEMW (TVN_FIRST - 58)

// Serves both to set and to read an item, with mask selecting the members that take part.
struct tagTVITEMW
{
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    // Selects the bits of state that a change touches; the other bits keep their value.
    UINT stateMask;
    LPWSTR pszText;
    // Matters when text is read: it gives the capacity of the buffer at pszText.
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
using TVITEMW = tagTVITEMW;
using LPTVITEMW = TVITEMW*;

// Repeats the members of tagTVITEMW in the same order and adds one at the end. Keep the two in
// step, because the union in tagTVINSERTSTRUCTW lays them over each other.
struct tagTVITEMEXW
{
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
    int iIntegral;
};
using TVITEMEXW = tagTVITEMEXW;

struct tagTVINSERTSTRUCTW
{
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    union
    {
        TVITEMEXW itemex;
        TVITEMW item;
    };
};
using TVINSERTSTRUCTW = tagTVINSERTSTRUCTW;
using LPTVINSERTSTRUCTW = TVINSERTSTRUCTW*;

struct tagTVHITTESTINFO
{
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
using TVHITTESTINFO = tagTVHITTESTINFO;
using LPTVHITTESTINFO = TVHITTESTINFO*;

// Which members of the old and new item are filled depends on the notification, so check the code
// in hdr before reading them.
struct tagNMTREEVIEWW
{
    NMHDR hdr;
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};
using NMTREEVIEWW = tagNMTREEVIEWW;
using LPNMTREEVIEWW = NMTREEVIEWW*;

struct tagNMTVKEYDOWN
{
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using NMTVKEYDOWN = tagNMTVKEYDOWN;

extern "C"
{
    WINCOMMCTRLAPI BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
    WINCOMMCTRLAPI void WINAPI InitCommonControls();

    WINCOMMCTRLAPI HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial,
                                                      int grow);
    WINCOMMCTRLAPI BOOL WINAPI ImageList_Destroy(HIMAGELIST list);
    WINCOMMCTRLAPI int WINAPI ImageList_GetImageCount(HIMAGELIST list);
    WINCOMMCTRLAPI BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
    WINCOMMCTRLAPI int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
    // Here mask is a colour, not a bitmap: the pixels of that colour become the transparent ones.
    WINCOMMCTRLAPI int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
    WINCOMMCTRLAPI int WINAPI ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
    WINCOMMCTRLAPI BOOL WINAPI ImageList_Remove(HIMAGELIST list, int index);
    WINCOMMCTRLAPI BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y,
                                              UINT style);
}

// The index -1 names no image: it makes ImageList_ReplaceIcon append, and ImageList_Remove empty
// the list.
#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)

// The item goes in the rectangle's first bytes, where the tree view reads it back.
inline BOOL TreeView_GetItemRect(HWND tree, HTREEITEM item, RECT* rect, BOOL textOnly)
{
    static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
    // Copied bytewise because a RECT may be aligned less strictly than a handle. This must come
    // before the message, whose answer overwrites the same bytes.
    std::memcpy(rect, &item, sizeof item);
    return static_cast<BOOL>(SendMessageW(tree, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly),
                                          reinterpret_cast<LPARAM>(rect)));
}
