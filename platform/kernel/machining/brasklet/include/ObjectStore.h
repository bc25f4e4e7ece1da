// The objects one recognition run makes, and owns until it is destroyed. A large part makes
// two objects a hole: they are made in large blocks instead of a heap block and its header
// each.
#pragma once

#include "BraskletApi.h"
#include "CMfgObject.h"

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

class BRASKLET_API ObjectStore
{
public:
    // How far the store had got: rewind() destroys what was made since.
    struct Mark
    {
        std::size_t objects = 0;
        std::size_t blocks = 0;
        std::size_t used = 0;
    };

    ObjectStore() = default;
    ObjectStore(ObjectStore&& other) noexcept = default;
    ObjectStore& operator=(ObjectStore&& other) noexcept;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;
    ~ObjectStore();

    template <class T, class... Args>
    T* make(Args&&... args)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        // Listed first, so that listing it cannot fail once it is made.
        m_objects.push_back(nullptr);
        try
        {
            T* made = ::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
            m_objects.back() = made;
            return made;
        }
        catch (...)
        {
            m_objects.pop_back();
            throw;
        }
    }

    // Room for `count` objects in the list of them; the blocks grow as they fill.
    void reserve(std::size_t count) { m_objects.reserve(count); }
    // Every object, in the order they were made.
    std::span<CMfgObject* const> objects() const { return m_objects; }

    Mark mark() const { return {m_objects.size(), m_blocks.size(), m_used}; }
    // Destroys the objects made since the mark and gives back their room.
    void rewind(const Mark& mark);

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    struct Block
    {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
    };

    void* allocate(std::size_t size, std::size_t alignment);
    void destroyFrom(std::size_t first);

    std::vector<Block> m_blocks;
    std::size_t m_used = 0; // bytes used of the last block
    std::vector<CMfgObject*> m_objects;
};
