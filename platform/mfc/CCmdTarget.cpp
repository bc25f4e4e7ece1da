#include "mfc/CCmdTarget.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::~CCmdTarget()
{
    delete m_pAutomation;
}

DWORD CCmdTarget::ExternalAddRef()
{
    return static_cast<DWORD>(++m_dwRef);
}

DWORD CCmdTarget::ExternalRelease()
{
    if (m_dwRef == 0)
        return 0;
    const LONG left = --m_dwRef;
    if (left == 0)
        OnFinalRelease();
    return static_cast<DWORD>(left);
}

HRESULT CCmdTarget::ExternalQueryInterface(const void* iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    IUnknown* found = GetInterface(*static_cast<const IID*>(iid));
    if (found == nullptr)
        return E_NOINTERFACE;
    found->AddRef();
    *object = found;
    return S_OK;
}

IDispatch* CCmdTarget::GetIDispatch(BOOL addRef)
{
    if (m_pAutomation == nullptr)
        return nullptr;
    IDispatch* dispatch = m_pAutomation->GetDispatch();
    if (addRef)
        dispatch->AddRef();
    return dispatch;
}

IUnknown* CCmdTarget::GetInterface(REFIID iid)
{
    if (m_pAutomation == nullptr)
        return nullptr;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch))
        return m_pAutomation->GetDispatch();
    return nullptr;
}

void CCmdTarget::OnFinalRelease()
{
    delete this;
}

const AFX_DISPMAP* CCmdTarget::GetThisDispatchMap()
{
    static const AFX_DISPMAP_ENTRY entries[] = {
        {nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr}};
    static const AFX_DISPMAP map = {nullptr, entries};
    return &map;
}

const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const
{
    return GetThisDispatchMap();
}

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

namespace
{
// An entry of a chain of maps under the message it names.
struct KeyedEntry
{
    UINT key;
    const AFX_MSGMAP_ENTRY* entry;
};

// The entries of a chain of maps, sorted by message, each message's in the order of
// the chain (most derived map first, each map's entries in its order), and a filter of
// the messages named: most messages a window gets have no entry at all.
struct ChainEntries
{
    std::vector<KeyedEntry> entries;
    std::array<std::uint64_t, 4> named{};

    static std::size_t bit(UINT key) { return key % 256; }
    void add(UINT key) { named[bit(key) / 64] |= std::uint64_t{1} << (bit(key) % 64); }
    bool mayName(UINT key) const { return (named[bit(key) / 64] >> (bit(key) % 64) & 1) != 0; }
};

// A chain never changes and lives as long as this module, which holds the classes whose
// objects it dispatches to.
const ChainEntries& entriesOfChain(const AFX_MSGMAP* chain)
{
    // Every message asks: the entries of recent chains are kept in a direct-mapped
    // set in front of the table.
    struct RecentChain
    {
        const AFX_MSGMAP* chain = nullptr;
        const ChainEntries* entries = nullptr;
    };
    static std::unordered_map<const AFX_MSGMAP*, ChainEntries> s_entries;
    static std::array<RecentChain, 16> s_recent;
    RecentChain& recent =
        s_recent[(reinterpret_cast<std::uintptr_t>(chain) >> 4) % s_recent.size()];
    if (recent.chain == chain)
        return *recent.entries;
    auto [found, added] = s_entries.try_emplace(chain);
    if (added)
    {
        ChainEntries& made = found->second;
        for (const AFX_MSGMAP* map = chain; map;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
            {
                made.entries.push_back(KeyedEntry{entry->nMessage, entry});
                made.add(entry->nMessage);
            }
        std::stable_sort(made.entries.begin(), made.entries.end(),
                         [](const KeyedEntry& a, const KeyedEntry& b) { return a.key < b.key; });
    }
    recent = RecentChain{chain, &found->second};
    return found->second;
}
} // namespace

BOOL CCmdTarget::DispatchToMap(UINT key, UINT message, UINT code, UINT id, WPARAM wParam,
                               LPARAM lParam, LRESULT* result)
{
    const ChainEntries& chain = entriesOfChain(GetMessageMap());
    if (!chain.mayName(key))
        return FALSE;
    const std::vector<KeyedEntry>& entries = chain.entries;
    auto named = std::lower_bound(entries.begin(), entries.end(), key,
                                  [](const KeyedEntry& e, UINT wanted) { return e.key < wanted; });
    if (named == entries.end() || named->key != key)
        return FALSE;
    const bool matchesIds = key == WM_COMMAND || key == WM_NOTIFY;
    const bool matchesCode =
        matchesIds || key == WM_REFLECT_BASE + WM_COMMAND || key == WM_REFLECT_BASE + WM_NOTIFY;
    LRESULT ignored = 0;
    for (; named != entries.end() && named->key == key; ++named)
    {
        const AFX_MSGMAP_ENTRY* entry = named->entry;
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
