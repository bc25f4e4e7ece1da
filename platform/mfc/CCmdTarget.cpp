#include "mfc/CCmdTarget.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>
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

bool byKey(const KeyedEntry& a, const KeyedEntry& b)
{
    return a.key < b.key;
}

// The entries of a chain of maps, sorted by message, each message's in the order of the
// chain (most derived map first, each map's entries in its order). A chain never changes
// and lives as long as this module, which holds the classes whose objects it dispatches to.
const std::vector<KeyedEntry>& entriesOfChain(const AFX_MSGMAP* chain)
{
    static std::unordered_map<const AFX_MSGMAP*, std::vector<KeyedEntry>> s_entries;
    auto [found, added] = s_entries.try_emplace(chain);
    if (added)
    {
        std::vector<KeyedEntry>& made = found->second;
        for (const AFX_MSGMAP* map = chain; map;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
                made.push_back(KeyedEntry{entry->nMessage, entry});
        std::stable_sort(made.begin(), made.end(), byKey);
    }
    return found->second;
}

// The entries of a chain for one message, or none.
std::span<const KeyedEntry> entriesFor(const AFX_MSGMAP* chain, UINT key)
{
    const std::vector<KeyedEntry>& entries = entriesOfChain(chain);
    const auto [first, last] =
        std::equal_range(entries.begin(), entries.end(), KeyedEntry{key, nullptr}, byKey);
    return std::span<const KeyedEntry>(first, last);
}

// Every message a window gets asks its class's chain for its entries: the answers for
// recent pairs of class and message are kept in a direct-mapped set, as the framework
// keeps them. A class is known by its type, which answers without a call; most messages
// have no entry, and a hit that finds none returns without touching the chain.
struct FoundEntries
{
    const std::type_info* type = nullptr;
    UINT key = 0;
    std::span<const KeyedEntry> entries;
};
std::array<FoundEntries, 512> s_found;

FoundEntries& foundSlot(const std::type_info& type, UINT key)
{
    return s_found[(key ^ (reinterpret_cast<std::uintptr_t>(&type) >> 4)) % s_found.size()];
}

// A message to dispatch, as DispatchToMap takes it.
struct Dispatch
{
    UINT key;
    UINT message;
    UINT code;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT* result;
};

// Calls the entries of the class's chain for the key that match, until one handles the
// message; the chain is asked for only when the set has no answer.
[[gnu::noinline]] BOOL callEntries(CCmdTarget* target, const AFX_MSGMAP* (*chainOf)(CCmdTarget*),
                                   const Dispatch& dispatch)
{
    const auto [key, message, code, id, wParam, lParam, result] = dispatch;
    const std::type_info& type = typeid(*target);
    FoundEntries& found = foundSlot(type, key);
    if (found.type != &type || found.key != key)
        found = FoundEntries{&type, key, entriesFor(chainOf(target), key)};
    const std::span<const KeyedEntry> named = found.entries;
    const bool matchesIds = key == WM_COMMAND || key == WM_NOTIFY;
    const bool matchesCode =
        matchesIds || key == WM_REFLECT_BASE + WM_COMMAND || key == WM_REFLECT_BASE + WM_NOTIFY;
    LRESULT ignored = 0;
    for (const KeyedEntry& keyed : named)
    {
        const AFX_MSGMAP_ENTRY* entry = keyed.entry;
        if (matchesCode && entry->nCode != code)
            continue;
        if (matchesIds && (id < entry->nID || id > entry->nLastID))
            continue;
        if (entry->pfn(target, message, wParam, lParam, result ? result : &ignored))
            return TRUE;
    }
    return FALSE;
}
} // namespace

BOOL CCmdTarget::DispatchToMap(UINT key, UINT message, UINT code, UINT id, WPARAM wParam,
                               LPARAM lParam, LRESULT* result)
{
    const std::type_info& type = typeid(*this);
    if (const FoundEntries& found = foundSlot(type, key);
        found.type == &type && found.key == key && found.entries.empty())
        return FALSE;
    constexpr auto chainOf = [](CCmdTarget* target) { return target->GetMessageMap(); };
    return callEntries(this, chainOf, Dispatch{key, message, code, id, wParam, lParam, result});
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam)
{
    return DispatchToMap(WM_COMMAND, WM_COMMAND, static_cast<UINT>(nCode), nID, wParam, lParam,
                         nullptr);
}
