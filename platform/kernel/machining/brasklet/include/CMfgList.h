// The kernel's list of recognised objects (features, mill-turn regions): a doubly linked
// list that owns its nodes but never the objects their values point to.
#pragma once

#include <cstdint>

template <class T>
struct CMfgListNode
{
    CMfgListNode* next;
    CMfgListNode* prev;
    T value;
};

template <class T>
class CMfgList
{
public:
    using Node = CMfgListNode<T>;

    CMfgList() = default;
    ~CMfgList() { RemoveAll(); }
    CMfgList(const CMfgList&) = delete;
    CMfgList& operator=(const CMfgList&) = delete;

    std::int32_t GetCount() const { return m_count; }

    // The node at index; null when index is negative or not below the count. The walk
    // starts from the nearest of head, tail and the node read last, so reading the
    // nodes in order costs one step each.
    Node* GetAt(std::int32_t index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        if (m_cursor == nullptr || Distance(index, 0) < Distance(index, m_cursorIndex))
        {
            m_cursor = m_head;
            m_cursorIndex = 0;
        }
        if (Distance(index, m_count - 1) < Distance(index, m_cursorIndex))
        {
            m_cursor = m_tail;
            m_cursorIndex = m_count - 1;
        }
        for (; m_cursorIndex < index; ++m_cursorIndex)
            m_cursor = m_cursor->next;
        for (; m_cursorIndex > index; --m_cursorIndex)
            m_cursor = m_cursor->prev;
        return m_cursor;
    }

    void AddTail(T value)
    {
        Node* node = new Node{nullptr, m_tail, value};
        if (m_tail != nullptr)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        ++m_count;
    }

    // Deletes the nodes; the objects their values point to stay.
    void RemoveAll()
    {
        while (m_head != nullptr)
        {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
        m_cursor = nullptr;
        m_cursorIndex = 0;
    }

private:
    static std::int32_t Distance(std::int32_t a, std::int32_t b) { return a > b ? a - b : b - a; }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::int32_t m_count = 0;
    mutable Node* m_cursor = nullptr;
    mutable std::int32_t m_cursorIndex = 0;
};
