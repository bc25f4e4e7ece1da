#include "mfc/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchToMap(UINT key, UINT message, UINT code, UINT id, WPARAM wParam,
                               LPARAM lParam, LRESULT* result)
{
    const bool matchesIds = key == WM_COMMAND || key == WM_NOTIFY;
    const bool matchesCode =
        matchesIds || key == WM_REFLECT_BASE + WM_COMMAND || key == WM_REFLECT_BASE + WM_NOTIFY;
    LRESULT ignored = 0;
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
        {
            if (entry->nMessage != key)
                continue;
            if (matchesCode && entry->nCode != code)
                continue;
            if (matchesIds && (id < entry->nID || id > entry->nLastID))
                continue;
            if (entry->pfn(this, message, wParam, lParam, result ? result : &ignored))
                return TRUE;
        }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam)
{
    return DispatchToMap(WM_COMMAND, WM_COMMAND, static_cast<UINT>(nCode), nID, wParam, lParam,
                         nullptr);
}
