// A list of indexes into a body's tables: a face's loops or edges, a loop's coedges. Most hold
// one or two, which are kept in place, so that a large body does not make a heap block for
// each of its faces and loops.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace vortell
{
// The capacity tells where the indexes are: kInPlace means the array inside the object, anything
// larger a heap block this list owns. Code that changes m_capacity must change m_items with it, or
// data() reads the wrong union member.
class IndexList
{
public:
    IndexList() = default;
    IndexList(std::initializer_list<int> indexes) { append(indexes.begin(), indexes.end()); }
    IndexList(const IndexList& other) { append(other.begin(), other.end()); }
    IndexList(IndexList&& other) noexcept { take(other); }
    IndexList& operator=(const IndexList& other)
    {
        // Without this test, assigning a list to itself would empty it, as the size is set to zero
        // before the copy. A block already held is used again.
        if (this != &other)
        {
            m_size = 0;
            append(other.begin(), other.end());
        }
        return *this;
    }
    IndexList& operator=(IndexList&& other) noexcept
    {
        if (this != &other)
        {
            release();
            take(other);
        }
        return *this;
    }
    ~IndexList() { release(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const int* data() const { return onHeap() ? m_items.heap : m_items.inPlace; }
    int* data() { return onHeap() ? m_items.heap : m_items.inPlace; }
    const int* begin() const { return data(); }
    const int* end() const { return data() + m_size; }
    int* begin() { return data(); }
    int* end() { return data() + m_size; }
    int operator[](std::size_t i) const { return data()[i]; }
    int front() const { return data()[0]; }

    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            grow(count);
    }
    void push_back(int index)
    {
        // The capacity is widened before doubling, so that 2^31 becomes 2^32 and grow refuses it,
        // where 32 bits would wrap to 0.
        if (m_size == m_capacity)
            grow(std::size_t{m_capacity} * 2);
        data()[m_size++] = index;
    }

    friend bool operator==(const IndexList& a, const IndexList& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::uint32_t kInPlace = 2;

    bool onHeap() const { return m_capacity > kInPlace; }
    void release()
    {
        if (onHeap())
            delete[] m_items.heap;
        m_capacity = kInPlace;
        m_size = 0;
    }
    void take(IndexList& other)
    {
        // Copying the union carries over either form, the two indexes or the heap pointer. The
        // other list then goes back to its empty in-place state, so that its destructor does not
        // free the block now owned here.
        m_items = other.m_items;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_size = 0;
        other.m_capacity = kInPlace;
    }
    // The range must not lie in this list, since reserve may free the block it points into.
    void append(const int* first, const int* last)
    {
        const auto count = static_cast<std::size_t>(last - first);
        reserve(m_size + count);
        std::copy(first, last, data() + m_size);
        m_size += static_cast<std::uint32_t>(count);
    }
    void grow(std::size_t capacity)
    {
        if (capacity > UINT32_MAX)
            throw std::length_error("an index list of more than 4 billion indexes");
        // The new block is made and filled before anything changes, so a failed allocation leaves
        // the list as it was. The copy must also come before the heap pointer is stored, which
        // overwrites the indexes kept in place.
        auto items = std::make_unique_for_overwrite<int[]>(capacity);
        std::copy(begin(), end(), items.get());
        if (onHeap())
            delete[] m_items.heap;
        m_items.heap = items.release();
        m_capacity = static_cast<std::uint32_t>(capacity);
    }

    union
    {
        int inPlace[kInPlace];
        int* heap;
    } m_items = {};
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInPlace;
};
} // namespace vortell
