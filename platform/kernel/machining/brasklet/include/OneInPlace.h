// A short list of pointers as most features hold them: one held in place, more in one heap
// block. 16 bytes where a vector takes 24 and a block. It owns the block, not what the
// pointers point to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

template <class T>
requires std::is_pointer_v<T>
class OneInPlace
{
public:
    OneInPlace() = default;
    // `count` null places.
    explicit OneInPlace(std::uint32_t count) : m_count(count)
    {
        if (m_count > 1)
            m_many = new T[m_count]{};
    }
    explicit OneInPlace(std::span<const T> values)
        : OneInPlace(static_cast<std::uint32_t>(values.size()))
    {
        std::ranges::copy(values, begin());
    }
    OneInPlace(OneInPlace&& other) noexcept
        : m_one(std::exchange(other.m_one, nullptr)), m_count(std::exchange(other.m_count, 0))
    {
    }
    OneInPlace& operator=(OneInPlace&& other) noexcept
    {
        std::swap(m_one, other.m_one);
        std::swap(m_count, other.m_count);
        return *this;
    }
    OneInPlace(const OneInPlace&) = delete;
    OneInPlace& operator=(const OneInPlace&) = delete;
    ~OneInPlace()
    {
        if (m_count > 1)
            delete[] m_many;
    }

    T* begin() { return m_count == 1 ? &m_one : m_many; }
    T* end() { return begin() + m_count; }
    const T* begin() const { return m_count == 1 ? &m_one : m_many; }
    const T* end() const { return begin() + m_count; }
    std::uint32_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    T front() const { return *begin(); }
    T back() const { return *(end() - 1); }
    T& operator[](std::uint32_t index) { return begin()[index]; }

private:
    union
    {
        T m_one = nullptr; // the only element
        T* m_many;         // a block of m_count elements
    };
    std::uint32_t m_count = 0;
};
