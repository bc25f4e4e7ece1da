// What every entity object of a part shares: its place in the part's model,
// and its entry in the table of live objects, cleared when it is destroyed.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"

#include <atlcom.h>

#include <memory>

namespace vortell
{
template <class Object>
class PartEntity : public CComObjectRootEx<CComSingleThreadModel>, public LiveHostObject
{
public:
    void Attach(std::shared_ptr<PartEntities> entities, int body, int index, Object** slot)
    {
        m_entities = std::move(entities);
        m_body = body;
        m_index = index;
        m_slot = slot;
        *m_slot = static_cast<Object*>(this);
    }

    void FinalRelease()
    {
        if (m_slot != nullptr)
            *m_slot = nullptr;
    }

protected:
    const Body& body() const { return m_entities->body(m_body); }

    std::shared_ptr<PartEntities> m_entities;
    int m_body = 0;
    int m_index = 0;

private:
    Object** m_slot = nullptr;
};

// Range check of an index given to a Get...(index, ...) call.
inline bool IsValidIndex(LONG index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}
} // namespace vortell
