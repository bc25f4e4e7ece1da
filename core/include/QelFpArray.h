#pragma once

#include <algorithm>

// Growable array of plain values or pointers. It never frees what pointer elements
// point to: their owner does. Growth starts small and accelerates, so that the many
// short parameter arrays stay small and long ones grow with few copies.
template <class T>
class QelFpArray
{
public:
    QelFpArray() : m_data(new T[kInitialCapacity]()) {}

    QelFpArray(const QelFpArray& other)
        : m_data(new T[other.m_capacity]()), m_size(other.m_size), m_capacity(other.m_capacity),
          m_step(other.m_step)
    {
        std::copy(other.m_data, other.m_data + other.m_size, m_data);
    }

    QelFpArray& operator=(const QelFpArray& other)
    {
        if (this != &other)
        {
            T* data = new T[other.m_capacity]();
            std::copy(other.m_data, other.m_data + other.m_size, data);
            delete[] m_data;
            m_data = data;
            m_size = other.m_size;
            m_capacity = other.m_capacity;
            m_step = other.m_step;
        }
        return *this;
    }

    ~QelFpArray() { delete[] m_data; }

    void Add(const T& element)
    {
        // The element may lie in this array's own block, which growing frees.
        const T value = element;
        if (m_size == m_capacity)
            Grow();
        m_data[m_size++] = value;
    }

    // Moves the elements behind the index down by one; false when the index is out of range.
    bool RemoveAt(int index)
    {
        if (index < 0 || index >= m_size)
            return false;
        std::copy(m_data + index + 1, m_data + m_size, m_data + index);
        --m_size;
        return true;
    }

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowthStep() const { return m_step; }

    // Callers keep the index between 0 and GetSize() - 1.
    T& operator[](int index) { return m_data[index]; }
    const T& operator[](int index) const { return m_data[index]; }

private:
    static constexpr int kInitialCapacity = 10;

    void Grow()
    {
        const int capacity = m_capacity + m_step;
        m_step = m_step <= 9 ? m_step + 3 : static_cast<int>(m_step * 1.2);
        T* data = new T[capacity]();
        std::copy(m_data, m_data + m_size, data);
        delete[] m_data;
        m_data = data;
        m_capacity = capacity;
    }

    T* m_data;
    int m_size = 0;
    int m_capacity = kInitialCapacity;
    int m_step = 1;
};
