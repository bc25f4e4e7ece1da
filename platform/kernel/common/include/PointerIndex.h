// Items stored under pointer-sized keys, the first item per key kept: the index behind the
// kernels' hash tables. Most index a list of a few faces or edges, so those items are searched
// in place, and only a larger index pays for hashing and its allocations.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace frkernel
{
class PointerIndex
{
public:
    void add(const void* key, void* item)
    {
        if (!m_items.empty())
        {
            m_items.emplace(key, item);
            return;
        }
        if (findFew(key) != nullptr)
            return;
        if (m_fewCount < kFew)
        {
            m_few[m_fewCount++] = {key, item};
            return;
        }
        m_items.insert(m_few.begin(), m_few.end());
        m_fewCount = 0;
        m_items.emplace(key, item);
    }

    // The item stored under key, or null.
    void* get(const void* key) const
    {
        if (m_items.empty())
        {
            const Entry* found = findFew(key);
            return found ? found->second : nullptr;
        }
        const auto found = m_items.find(key);
        return found == m_items.end() ? nullptr : found->second;
    }

    void clear()
    {
        m_items.clear();
        m_fewCount = 0;
    }

private:
    using Entry = std::pair<const void*, void*>;
    static constexpr std::size_t kFew = 8;

    const Entry* findFew(const void* key) const
    {
        for (std::size_t i = 0; i < m_fewCount; ++i)
            if (m_few[i].first == key)
                return &m_few[i];
        return nullptr;
    }

    std::array<Entry, kFew> m_few{};
    std::size_t m_fewCount = 0;
    std::unordered_map<const void*, void*> m_items;
};
} // namespace frkernel
