// A tree view's items read as a person reads them off the screen: the item next to
// another in a relation (TVGN_ROOT, TVGN_CHILD, TVGN_NEXT, ...) and the text it shows.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <string>

namespace uidriver
{
#define UIDRIVER_API __attribute__((visibility("default")))

// Null when the tree has no such item.
UIDRIVER_API HTREEITEM nextTreeItem(HWND tree, UINT relation, HTREEITEM item);
UIDRIVER_API std::wstring treeItemText(HWND tree, HTREEITEM item);
} // namespace uidriver
