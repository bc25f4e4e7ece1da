/*
 * Thin wrappers over tree view messages that step from an item to a related one and read an item's
 * text, cut to the 511 characters its buffer holds.
 */
#include "uidriver/TreeItems.h"

namespace uidriver
{
HTREEITEM nextTreeItem(HWND tree, UINT relation, HTREEITEM item)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

std::wstring treeItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[512] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 512;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}
} // namespace uidriver
