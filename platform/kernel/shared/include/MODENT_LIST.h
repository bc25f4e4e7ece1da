// A list of host entities (bodies, faces, loops, coedges, edges) that holds a reference to
// each.
#pragma once

#include "KernelApi.h"

#include <atlbase.h>

#include <vector>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MODENT_LIST
{
public:
    // Appends the entity (null included) and holds a reference to it.
    void add(IUnknown* entity);
    int count() const;
    // The entity at index (0 <= index < count), without a new reference.
    IUnknown* operator[](int index) const;
    void clear();

private:
    std::vector<CComPtr<IUnknown>> m_entities;
};
} // namespace FR_KERNEL_FAMILY
