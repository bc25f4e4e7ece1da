// The kernel's list of recognised objects (features, mill-turn regions): a doubly linked
// list that owns its nodes but never the objects their values point to. The first node sits
// in the list itself, as most lists the kernel fills hold the one member of a chain; the others
// come in blocks, so that a list of all the features costs an allocation per block, not per
// node.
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
        Node* node = NewNode();
        *node = Node{nullptr, m_tail, value};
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
        while (m_blocks != nullptr)
        {
            Block* before = m_blocks->before;
            delete m_blocks;
            m_blocks = before;
        }
        m_head = nullptr;
        m_tail = nullptr;
        m_count = 0;
        m_cursor = nullptr;
        m_cursorIndex = 0;
    }

private:
    struct Block
    {
        static constexpr std::int32_t kNodes = 16;

        Node nodes[kNodes];
        Block* before; // the block made before this one
    };

    static std::int32_t Distance(std::int32_t a, std::int32_t b) { return a > b ? a - b : b - a; }

    // The place for the node at index m_count; nodes never move.
    Node* NewNode()
    {
        if (m_count == 0)
            return &m_first;
        const std::int32_t inBlock = (m_count - 1) % Block::kNodes;
        if (inBlock == 0)
            m_blocks = new Block{{}, m_blocks};
        return &m_blocks->nodes[inBlock];
    }

    Node m_first{};
    Block* m_blocks = nullptr; // the last made
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::int32_t m_count = 0;
    mutable Node* m_cursor = nullptr;
    mutable std::int32_t m_cursorIndex = 0;
};
