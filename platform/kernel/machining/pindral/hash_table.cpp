/*
 * Keeps the first few items in a small array searched in order, and moves them all to the index
 * when one more arrives. A non-empty index therefore means that the array is no longer in use.
 */
#include "hash_table.h"

hash_table::hash_table() = default;

hash_table::~hash_table() = default;

void hash_table::add(void* item, const void* key)
{
    if (!m_items.empty())
    {
        m_items.emplace(key, item);
        return;
    }
    for (std::size_t i = 0; i < m_fewCount; ++i)
        if (m_few[i].first == key)
            return;
    if (m_fewCount < kFew)
    {
        m_few[m_fewCount++] = {key, item};
        return;
    }
    m_items.insert(m_few.begin(), m_few.end());
    // Emptying the array leaves each item in one place only.
    m_fewCount = 0;
    m_items.emplace(key, item);
}

void* hash_table::get(const void* key) const
{
    if (m_items.empty())
    {
        for (std::size_t i = 0; i < m_fewCount; ++i)
            if (m_few[i].first == key)
                return m_few[i].second;
        return nullptr;
    }
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : found->second;
}

void hash_table::clear()
{
    m_items.clear();
    m_fewCount = 0;
}
