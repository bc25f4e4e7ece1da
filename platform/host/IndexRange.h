// Indexes that follow one another in a body's table: a loop's coedges, which every reader adds
// to the coedge table together. Where they start and how many, not each index.
#pragma once

#include <cstddef>
#include <iterator>

namespace vortell
{
class IndexRange
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        Iterator() = default;
        explicit Iterator(int index) : m_index(index) {}
        int operator*() const { return m_index; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            const Iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(Iterator a, Iterator b) = default;

    private:
        int m_index = 0;
    };

    IndexRange(int first, int count) : m_first(first), m_count(count) {}

    std::size_t size() const { return static_cast<std::size_t>(m_count); }
    bool empty() const { return m_count == 0; }
    int operator[](std::size_t i) const { return m_first + static_cast<int>(i); }
    int front() const { return m_first; }
    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(m_first + m_count); }

private:
    int m_first;
    int m_count;
};
} // namespace vortell
