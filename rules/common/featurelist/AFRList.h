// The kernel's indexed list: a doubly linked list with a movable cursor and a
// hash index from an element's key to its node. Kernel code fills lists
// through the three virtual operations, so their order must not change.
// With ComRef 1 the elements are host interface pointers whose references
// the list holds.
#pragma once

#include "voidkey.h"

#include <hash_table.h>

#include <cstdint>

template <class T, int ComRef, int Flag, class Key>
class AFRList
{
public:
    struct Node
    {
        T value;
        Node* prev;
        Node* next;
    };

    AFRList() : m_cursorNode(new Node*(nullptr)), m_cursorIndex(new int(0)) {}

    // In insert-at-head mode new elements go to the front; indexes still count
    // from the first element added.
    explicit AFRList(bool insertAtHead) : AFRList() { m_insertAtHead = insertAtHead; }

    AFRList(const AFRList& other) : AFRList()
    {
        m_insertAtHead = other.m_insertAtHead;
        for (int i = 0; i < other.GetCount(); ++i)
            Add(other.GetAt(i));
    }

    AFRList& operator=(const AFRList& other)
    {
        if (this != &other)
        {
            RemoveAll();
            AddList(other);
        }
        return *this;
    }

    ~AFRList()
    {
        RemoveAll();
        while (m_spare)
        {
            Node* next = m_spare->next;
            delete m_spare;
            m_spare = next;
        }
        delete m_cursorNode;
        delete m_cursorIndex;
        m_reservedFlag = 0;
        m_reservedPointer = nullptr;
    }

    virtual void Insert(T value)
    {
        Node* node = NewNode(value);
        if (m_insertAtHead)
        {
            node->next = m_head;
            if (m_head)
                m_head->prev = node;
            m_head = node;
            *m_cursorNode = node;
            *m_cursorIndex = 0;
            if (!m_tail)
                m_tail = node;
        }
        else
        {
            node->prev = m_tail;
            if (m_tail)
                m_tail->next = node;
            m_tail = node;
            *m_cursorNode = node;
            *m_cursorIndex = m_count;
            if (!m_head)
                m_head = node;
        }
        ++m_count;
        if (m_indexed)
            m_index.add(node, m_key(value));
    }

    virtual void AddList(const AFRList& other)
    {
        for (int i = 0; i < other.GetCount(); ++i)
            Add(other.GetAt(i));
    }

    virtual void Add(T value)
    {
        if constexpr (ComRef != 0)
        {
            if (value)
                value->AddRef();
        }
        Insert(value);
    }

    int GetCount() const { return m_count; }

    // Reading moves the cursor, also through a read-only reference: the cursor
    // lives in cells of its own.
    T& GetAt(int index) const
    {
        SeekTo(index);
        return (*m_cursorNode)->value;
    }
    T& GetAtRef(int index) const { return GetAt(index); }

    // Without a start position a hash lookup by key; with one, a walk from
    // that position comparing pointers, storing the first match's position.
    bool Find(T value, int* index) const
    {
        if (!index)
            return Index().get(m_key(value)) != nullptr;
        for (int i = *index; i < m_count; ++i)
        {
            if (GetAt(i) == value)
            {
                *index = i;
                return true;
            }
        }
        return false;
    }

    bool AddUnique(T value)
    {
        if (Find(value, nullptr))
            return false;
        Add(value);
        return true;
    }

    void AddListUnique(const AFRList& other)
    {
        for (int i = 0; i < other.GetCount(); ++i)
            AddUnique(other.GetAt(i));
    }

    void RemoveAll()
    {
        for (int i = m_count; i > 0; --i)
        {
            Node* node = m_tail;
            *m_cursorNode = node;
            m_tail = node->prev;
            if constexpr (ComRef != 0)
            {
                if (node->value)
                    node->value->Release();
            }
            node->next = m_spare;
            m_spare = node;
        }
        if (m_indexed)
        {
            m_index.clear();
            m_indexed = false;
        }
        m_count = 0;
        m_tail = nullptr;
        *m_cursorNode = nullptr;
        m_head = nullptr;
    }

private:
    // Most lists are only filled and read: the index is built by the first search by key and
    // kept up to date from then on.
    const hash_table& Index() const
    {
        if (!m_indexed)
        {
            for (Node* node = m_head; node; node = node->next)
                m_index.add(node, m_key(node->value));
            m_indexed = true;
        }
        return m_index;
    }

    // A node from the spares when there is one.
    Node* NewNode(T value)
    {
        if (!m_spare)
            return new Node{value, nullptr, nullptr};
        Node* node = m_spare;
        m_spare = node->next;
        *node = Node{value, nullptr, nullptr};
        return node;
    }

    // Moves the cursor to the element at index (0 <= index < count), starting
    // from the nearest of cursor, head and tail once the cursor is more than
    // four steps away.
    void SeekTo(int index) const
    {
        const int wanted = m_insertAtHead ? m_count - 1 - index : index;
        // Most reads are of the element read or added last.
        if (*m_cursorNode && *m_cursorIndex == wanted)
            return;
        const int fromCursor = Distance(wanted, *m_cursorIndex);
        const int fromHead = wanted;
        const int fromTail = Distance(m_count - 1, wanted);
        int nearest = fromCursor;
        if (fromCursor > 4)
            nearest = Smallest(fromCursor, fromHead, fromTail);
        if (nearest == fromHead)
        {
            *m_cursorNode = m_head;
            *m_cursorIndex = 0;
        }
        if (nearest == fromTail)
        {
            *m_cursorNode = m_tail;
            *m_cursorIndex = m_count - 1;
        }
        while (*m_cursorIndex < wanted)
        {
            *m_cursorNode = (*m_cursorNode)->next;
            ++*m_cursorIndex;
        }
        while (*m_cursorIndex > wanted)
        {
            *m_cursorNode = (*m_cursorNode)->prev;
            --*m_cursorIndex;
        }
    }

    static int Distance(int a, int b) { return a > b ? a - b : b - a; }
    static int Smallest(int a, int b, int c)
    {
        const int ab = a < b ? a : b;
        return ab < c ? ab : c;
    }

    unsigned char m_reservedFlag = 0;
    void* m_reservedPointer = nullptr;
    Key m_key;
    mutable hash_table m_index;
    mutable bool m_indexed = false;
    std::int32_t m_count = 0;
    bool m_insertAtHead = false;
    Node* m_head = nullptr;
    Node** m_cursorNode;
    Node* m_tail = nullptr;
    int* m_cursorIndex;
    // The nodes of removed elements, linked by next, for the elements added after them: a
    // walk reads each feature's faces into one list.
    Node* m_spare = nullptr;
};
