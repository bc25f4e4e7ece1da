// The framework's control classes.
#include "mfc/CButton.h"
#include "mfc/CEdit.h"
#include "mfc/CImageList.h"
#include "mfc/CMenu.h"
#include "mfc/CProgressCtrl.h"
#include "mfc/CScrollBar.h"
#include "mfc/CSpinButtonCtrl.h"
#include "mfc/CStatic.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/ModuleState.h"

#include <memory>
#include <unordered_map>

// Each line pairs a class with its direct base. The pair must match the class declaration, or
// run-time type checks would follow the wrong chain.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CMenu, CObject)

// Tree view

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_TREEVIEWW, nullptr, style, rect, parent, id);
}

// The two overloads below fill a structure and end here, so the insert message is sent in one
// place. The result is null when the insert fails.
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCTW insert)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(insert)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    // The field is not const because the same structure also serves reads. An insert only reads
    // the text, hence the cast.
    insert.item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // The mask tells the control which fields count. Without the two image bits it would ignore
    // the indexes set below.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::DeleteAllItems()
{
    // TVM_DELETEITEM takes TVI_ROOT to mean the whole tree, so no loop over the items is needed.
    return DeleteItem(TVI_ROOT);
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
}

// The code picks the relation, such as TVGN_CHILD, TVGN_NEXT or TVGN_PARENT. For TVGN_ROOT and
// TVGN_CARET the item plays no part and may be null. A null result means there is no such item,
// which ends a walk.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    // TVGN_CARET moves the selection itself, not just the scroll position or the drop highlight. A
    // null item leaves nothing selected.
    return static_cast<BOOL>(
        SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_CHILDREN;
    info.hItem = item;
    // A failed query counts as no children. cChildren is what the item claims: it can be set
    // before children are inserted, so that the expand button already shows.
    return GetItem(&info) && info.cChildren != 0;
}

UINT CTreeCtrl::GetCount() const
{
    return static_cast<UINT>(SendMessage(TVM_GETCOUNT));
}

// The caller sets mask and hItem first; the control fills just the fields the mask asks for. The
// getters below all read through this call.
BOOL CTreeCtrl::GetItem(TVITEMW* item) const
{
    return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::SetItem(TVITEMW* item)
{
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    // Starts empty, so a failed query yields an empty string. The size given below includes the
    // terminator: a text of 1500 characters comes back as its first 1023.
    wchar_t text[1024] = L"";
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = 1024;
    GetItem(&info);
    return CString(text);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCWSTR text)
{
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_TEXT;
    info.hItem = item;
    info.pszText = const_cast<LPWSTR>(text);
    return SetItem(&info);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_PARAM;
    info.hItem = item;
    GetItem(&info);
    // The structure was zeroed, so a failed query gives 0, which cannot be told from a stored 0.
    return static_cast<DWORD_PTR>(info.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_PARAM;
    info.hItem = item;
    info.lParam = static_cast<LPARAM>(data);
    return SetItem(&info);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    info.hItem = item;
    const BOOL found = GetItem(&info);
    // Both outputs are written even when the query fails, and then hold the zeros from the
    // initialisation. As 0 is also a valid image index, callers must look at the result first.
    image = info.iImage;
    selectedImage = info.iSelectedImage;
    return found;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    info.hItem = item;
    info.iImage = image;
    info.iSelectedImage = selectedImage;
    return SetItem(&info);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    // This message takes the item in wParam and the mask in lParam, unlike its neighbours, which
    // pass the item in lParam.
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
}

// Changes only the bits named in the mask. TVIS_BOLD for both state and mask makes an item bold;
// state 0 with the same mask makes it plain again; other bits stay as they were.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_STATE;
    info.hItem = item;
    info.state = state;
    info.stateMask = mask;
    return SetItem(&info);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    // The macro passes the item by writing its handle into the start of the rectangle, so rect
    // must not be null and its old content is lost. The result is FALSE, with no usable rectangle,
    // when the item is hidden under a collapsed parent.
    return TreeView_GetItemRect(m_hWnd, item, rect, textOnly);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    // The point is in client coordinates of the tree. The control fills in flags even when it hits
    // no item, so they can tell empty space from a miss outside the window.
    TVHITTESTINFO info{point, 0, nullptr};
    const HTREEITEM item = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* info) const
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item)
{
    return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
}

// Returns the list that was set before; a null list removes the images. The tree does not take
// ownership, so the CImageList must live as long as the tree uses it.
HIMAGELIST CTreeCtrl::SetImageList(CImageList* list, int which)
{
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which),
                    reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
}

HIMAGELIST CTreeCtrl::GetImageList(int which) const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(which)));
}

// Tooltips

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // A tooltip is a popup, so the parent acts as its owner and there is no child id. The
    // rectangle is empty because the control sizes and places itself when it shows.
    return CreateEx(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CRect(), parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.lpszText = const_cast<LPWSTR>(text);
    if (!rect && id == 0)
    {
        // The whole window is the tool: TTF_IDISHWND says that uId is a window handle, and hwnd is
        // then the parent, which gets the notifications. TTF_SUBCLASS lets the tooltip watch the
        // mouse messages itself, so RelayEvent is not needed for these tools.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = ::GetParent(window->m_hWnd);
        info.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
    }
    else
    {
        info.uFlags = TTF_SUBCLASS;
        // Here the tool is an area inside the window, in its client coordinates, and the id tells
        // several such areas apart.
        info.hwnd = window->m_hWnd;
        info.uId = id;
        if (rect)
            info.rect = *rect;
    }
    return AddTool(&info);
}

BOOL CToolTipCtrl::AddTool(const TOOLINFOW* info)
{
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(info)));
}

namespace
{
// Rebuilds the key of a registered tool. The control finds a tool by hwnd and uId together: parent
// and window handle for a whole-window tool, given here as id 0, otherwise window and id. The
// parent is looked up anew, so a window moved to another parent since AddTool no longer matches.
TOOLINFOW toolOf(CWnd* window, UINT_PTR id)
{
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    if (id == 0)
    {
        info.hwnd = ::GetParent(window->m_hWnd);
        info.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
    }
    else
    {
        info.hwnd = window->m_hWnd;
        info.uId = id;
    }
    return info;
}
} // namespace

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    TOOLINFOW info = toolOf(window, id);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id)
{
    TOOLINFOW info = toolOf(window, id);
    info.lpszText = const_cast<LPWSTR>(text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

// For tools registered without TTF_SUBCLASS, whose mouse messages must be handed over from the
// message loop.
void CToolTipCtrl::RelayEvent(LPMSG message)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}

void CToolTipCtrl::Activate(BOOL activate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate));
}

void CToolTipCtrl::Pop()
{
    SendMessage(TTM_POP);
}

void CToolTipCtrl::SetDelayTime(UINT which, int milliseconds)
{
    // The delay travels in the low 16 bits: 5000 arrives unchanged, while 70000 would arrive as
    // 4464.
    SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(milliseconds, 0));
}

void CToolTipCtrl::SetTipBkColor(COLORREF color)
{
    SendMessage(TTM_SETTIPBKCOLOR, color);
}

void CToolTipCtrl::SetTipTextColor(COLORREF color)
{
    SendMessage(TTM_SETTIPTEXTCOLOR, color);
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

// Image lists

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(::ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    // A wrapper holds at most one list. Null is refused too, which is how a failed
    // ImageList_Create turns into FALSE. To reuse a wrapper, call DeleteImageList or Detach first.
    if (!list || m_hImageList)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    // Detach clears the member before the list is destroyed, so a second call, or the destructor
    // after an explicit call, finds null and does nothing.
    return m_hImageList ? ::ImageList_Destroy(Detach()) : FALSE;
}

int CImageList::Add(HICON icon)
{
    // Appends a copy, so the caller keeps the icon and may destroy it. The result is the new
    // index, or -1 on failure.
    return ImageList_AddIcon(m_hImageList, icon);
}

// The bitmap may be a strip: with images 16 wide, one of 48 adds three. The result is the index of
// the first, or -1. The pixels are copied, so both bitmaps stay the caller's.
int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    return ::ImageList_Add(m_hImageList, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr,
                           mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::GetImageCount() const
{
    return ::ImageList_GetImageCount(m_hImageList);
}

// Menus

CMenu::~CMenu()
{
    // A wrapper destroys what it still holds, so one that merely borrows a menu has to be detached
    // before it is deleted.
    DestroyMenu();
}

// Gives one shared wrapper per handle. The map owns it: callers must not delete it.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    struct Release
    {
        void operator()(CMenu* wrapper) const
        {
            // The menu belongs to someone else; without this the destructor would destroy it.
            wrapper->Detach();
            delete wrapper;
        }
    };
    static std::unordered_map<HMENU, std::unique_ptr<CMenu, Release>> wrappers;
    if (auto found = wrappers.find(menu); found != wrappers.end())
        return found->second.get();
    // Runs only when a handle is new, and keeps the map from growing with dead menus. A wrapper
    // pointer must therefore not be kept beyond the life of its menu.
    std::erase_if(wrappers, [](const auto& entry) { return !::IsMenu(entry.first); });
    auto& wrapper = wrappers[menu];
    wrapper.reset(new CMenu());
    wrapper->m_hMenu = menu;
    return wrapper.get();
}

BOOL CMenu::Attach(HMENU menu)
{
    if (!menu || m_hMenu)
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT id)
{
    // The template comes from the module whose state is current, so the right state must be set
    // before the call.
    return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

BOOL CMenu::DestroyMenu()
{
    return m_hMenu ? ::DestroyMenu(Detach()) : FALSE;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    // The submenu still belongs to this menu, hence a borrowed wrapper. Null when the item opens
    // no submenu.
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

UINT CMenu::GetMenuItemCount() const
{
    // A failure, -1, comes out as the largest UINT, so check for it before using the count as a
    // loop limit.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}

UINT CMenu::GetMenuState(UINT id, UINT flags) const
{
    return ::GetMenuState(m_hMenu, id, flags);
}

// With MF_POPUP the id is a submenu handle, hence its pointer size. That submenu is then destroyed
// along with this menu, so its own wrapper has to Detach it.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCWSTR text)
{
    return ::AppendMenuW(m_hMenu, flags, id, text);
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable)
{
    // Returns the previous state, or -1 cast to UINT when there is no such item.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, id, enable));
}

UINT CMenu::CheckMenuItem(UINT id, UINT check)
{
    return ::CheckMenuItem(m_hMenu, id, check);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    // With TPM_RETURNCMD the result is the chosen command id, 0 for none. Without it the result
    // only tells success, and the choice reaches the owner as WM_COMMAND.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
