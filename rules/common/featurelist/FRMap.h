// Map from a host edge to a host face, filled by the recognition kernel.
// Nodes stay in insertion order; the hash table is made at the first insertion.
#pragma once

#include "FRENTITYBASEREF.h"
#include "voidkey.h"

#include <hash_table.h>

#include <cstdint>

template <class K, class V, class KeyF>
class FRMap
{
public:
    struct Node
    {
        Node* next = nullptr;
        Node* prev = nullptr;
        FRKEY hashKey = nullptr;
        K key;
        V value;
    };

    FRMap() = default;
    FRMap(const FRMap&) = delete;
    FRMap& operator=(const FRMap&) = delete;
    ~FRMap() { RemoveAll(); }

    // The value cell of key, appended with a null value when the key is new.
    V& GetOrAdd(const K& key)
    {
        const FRKEY hashKey = m_keyOf(key);
        if (Node* node = Find(hashKey))
            return node->value;
        if (!m_table)
            m_table = new hash_table;
        Node* node = new Node;
        node->hashKey = hashKey;
        node->key = key;
        m_table->add(node, hashKey);
        node->prev = m_tail;
        if (m_tail)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        ++m_count;
        return node->value;
    }

    Node* Lookup(const K& key) const { return Find(m_keyOf(key)); }

    int GetCount() const { return m_count; }

    void RemoveAll()
    {
        if (m_table)
        {
            m_table->clear();
            delete m_table;
            m_table = nullptr;
        }
        while (m_head)
        {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
    }

private:
    Node* Find(FRKEY hashKey) const
    {
        return m_table ? static_cast<Node*>(m_table->get(hashKey)) : nullptr;
    }

    KeyF m_keyOf;
    hash_table* m_table = nullptr;
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::int32_t m_count = 0;
};
