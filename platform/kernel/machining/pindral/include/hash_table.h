// The kernel's hash index: items stored under pointer-sized keys.
#pragma once

#include "PindralApi.h"

#include <PointerIndex.h>

class PINDRAL_API hash_table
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
    frkernel::PointerIndex m_items;
};
