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
        entities_ = std::move(entities);
        body_ = body;
        index_ = index;
        slot_ = slot;
        *slot_ = static_cast<Object*>(this);
    }

    void FinalRelease()
    {
        if (slot_ != nullptr)
            *slot_ = nullptr;
    }

protected:
    const Body& body() const { return entities_->body(body_); }

    std::shared_ptr<PartEntities> entities_;
    int body_ = 0;
    int index_ = 0;

private:
    Object** slot_ = nullptr;
};

// Range check of an index given to a Get...(index, ...) call.
inline bool IsValidIndex(LONG index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}
} // namespace vortell
