// The kernel's hash index: items stored under pointer-sized keys.
#pragma once

#include "KernelApi.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API hash_table
{
public:
    hash_table();
    ~hash_table();
    hash_table(const hash_table&) = delete;
    hash_table& operator=(const hash_table&) = delete;

    // Stores item under key; a key already present keeps the item stored first.
    void add(void* item, const void* key);
    // The item stored under key, or null.
    void* get(const void* key) const;
    void clear();

private:
    // Most tables index a list of a few faces or edges: those items are searched in place,
    // and only a larger table pays for hashing and its allocations.
    static constexpr std::size_t kFew = 8;
    std::array<std::pair<const void*, void*>, kFew> m_few{};
    std::size_t m_fewCount = 0;
    std::unordered_map<const void*, void*> m_items;
};
} // namespace FR_KERNEL_FAMILY
