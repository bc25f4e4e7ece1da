// A list of host entities (faces, edges) that holds a reference to each.
#pragma once

#include "MossvardApi.h"

#include <atlbase.h>

#include <vector>

class MOSSVARD_API MODENT_LIST
{
public:
    // Appends the entity (null included) and holds a reference to it.
    void add(IUnknown* entity);
    int count() const;
    // The entity at index (0 <= index < count), without a new reference.
    IUnknown* operator[](int index) const;
    // Removes the entity at index and releases its reference.
    void remove(int index);
    void clear();

private:
    std::vector<CComPtr<IUnknown>> m_entities;
};
