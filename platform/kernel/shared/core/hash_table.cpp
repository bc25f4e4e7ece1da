/*
 * Passes storing, lookup and clearing on to m_items, where the key comes before the item.
 */
#include "hash_table.h"

inline namespace FR_KERNEL_FAMILY
{
hash_table::hash_table() = default;

hash_table::~hash_table() = default;

void hash_table::add(void* item, const void* key)
{
    m_items.add(key, item);
}

void* hash_table::get(const void* key) const
{
    return m_items.get(key);
}

void hash_table::clear()
{
    m_items.clear();
}
} // namespace FR_KERNEL_FAMILY
