/*
 * Searches depth first: a child's whole subtree is searched before its next sibling, and root
 * itself is not tested.
 */
#include "uidriver/WindowSearch.h"

namespace uidriver
{
HWND findDescendant(HWND root, int id)
{
    for (HWND child = GetWindow(root, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
    {
        if (GetDlgCtrlID(child) == id)
            return child;
        if (const HWND found = findDescendant(child, id))
            return found;
    }
    return nullptr;
}
} // namespace uidriver
