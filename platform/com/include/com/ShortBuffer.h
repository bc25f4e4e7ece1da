// A fixed number of values that lie in place when they are few, and on the heap
// otherwise: an event's arguments, its sinks and a member's parameter types are a few,
// made on every call.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace com
{
template <class T, std::size_t InPlace>
class ShortBuffer
{
public:
    explicit ShortBuffer(std::size_t size) : m_size(size)
    {
        if (size > InPlace)
            m_heap.resize(size);
    }
    ShortBuffer(const ShortBuffer&) = delete;
    ShortBuffer& operator=(const ShortBuffer&) = delete;

    T* begin() { return m_size > InPlace ? m_heap.data() : m_inPlace.data(); }
    T* end() { return begin() + m_size; }
    std::size_t size() const { return m_size; }
    T& operator[](std::size_t index) { return begin()[index]; }
    operator std::span<T>() { return {begin(), m_size}; }

private:
    std::array<T, InPlace> m_inPlace{};
    std::vector<T> m_heap;
    std::size_t m_size;
};
} // namespace com
