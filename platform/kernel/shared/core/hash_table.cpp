#include "hash_table.h"

inline namespace FR_KERNEL_FAMILY
{
hash_table::hash_table() = default;

hash_table::~hash_table() = default;

void hash_table::add(void* item, const void* key)
{
    m_items.emplace(key, item);
}

void* hash_table::get(const void* key) const
{
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : found->second;
}

void hash_table::clear()
{
    m_items.clear();
}
} // namespace FR_KERNEL_FAMILY
