/*
 * Places objects one after another in large blocks of raw bytes, with m_used marking the end of
 * the used part of the last block. The blocks know nothing of what they hold, so destructors are
 * run by hand through m_objects, and this must happen before a block is released or replaced.
 */
#include "ObjectStore.h"

#include <algorithm>

ObjectStore& ObjectStore::operator=(ObjectStore&& other) noexcept
{
    if (this != &other)
    {
        destroyFrom(0);
        m_blocks = std::move(other.m_blocks);
        m_used = std::exchange(other.m_used, 0);
        m_objects = std::move(other.m_objects);
        other.m_blocks.clear();
        other.m_objects.clear();
    }
    return *this;
}

ObjectStore::~ObjectStore()
{
    destroyFrom(0);
}

void ObjectStore::rewind(const Mark& mark)
{
    destroyFrom(mark.objects);
    m_blocks.resize(mark.blocks);
    m_used = mark.used;
}

void* ObjectStore::allocate(std::size_t size, std::size_t alignment)
{
    // Rounds up to the next multiple of the alignment: 13 used bytes and an alignment of 8 give
    // 16. A request larger than kBlockSize gets a block of its own size.
    std::size_t at = (m_used + alignment - 1) / alignment * alignment;
    if (m_blocks.empty() || at + size > m_blocks.back().size)
    {
        const std::size_t blockSize = std::max(kBlockSize, size);
        m_blocks.push_back({std::make_unique_for_overwrite<std::byte[]>(blockSize), blockSize});
        at = 0;
    }
    m_used = at + size;
    return m_blocks.back().bytes.get() + at;
}

// In the order they were made, as a list of owning pointers would.
void ObjectStore::destroyFrom(std::size_t first)
{
    for (std::size_t i = first; i < m_objects.size(); ++i)
        m_objects[i]->~CMfgObject();
    m_objects.resize(first);
}
