// A table of objects named by handles that carry a slot and the slot's generation.
// Making and deleting an object reuses a slot, so a paint's short-lived contexts and
// bitmaps allocate nothing; a handle whose object is gone names nothing, even once its
// slot holds another. An object stays where it is while it lives.
#pragma once

#include "gdi/HandleValues.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gdi
{
template <class T>
class HandleSlots
{
public:
    constexpr explicit HandleSlots(SlotHandleKind kind) : m_base(slotHandleBase(kind)) {}

    // The new object's handle value; 0 when every slot is taken, as GDI fails to make
    // an object once its table is full.
    std::uintptr_t add(T value)
    {
        std::uintptr_t index = 0;
        if (!m_free.empty())
        {
            index = m_free.back();
            m_free.pop_back();
        }
        else if (m_slots.size() < kSlotsPerKind)
        {
            index = m_slots.size();
            m_slots.push_back(std::make_unique<Slot>());
        }
        else
            return 0;
        Slot& slot = *m_slots[index];
        slot.value = std::move(value);
        slot.live = true;
        return m_base | slot.generation << kSlotIndexBits | index;
    }

    // The object a handle names, or null.
    T* find(std::uintptr_t handle)
    {
        Slot* slot = slotOf(handle);
        return slot != nullptr ? &slot->value : nullptr;
    }

    // Removes the object a handle names, if any.
    void remove(std::uintptr_t handle)
    {
        Slot* slot = slotOf(handle);
        if (slot == nullptr)
            return;
        slot->value = T{};
        slot->live = false;
        // A slot that has used up its generations is not used again: no handle value
        // comes twice in a run.
        if (++slot->generation < kGenerationsPerSlot)
            m_free.push_back(handle & (kSlotsPerKind - 1));
    }

private:
    struct Slot
    {
        T value{};
        std::uintptr_t generation = 0;
        bool live = false;
    };

    Slot* slotOf(std::uintptr_t handle)
    {
        if ((handle & ~kSlotHandleBits) != m_base)
            return nullptr;
        const std::uintptr_t index = handle & (kSlotsPerKind - 1);
        if (index >= m_slots.size())
            return nullptr;
        Slot& slot = *m_slots[index];
        const std::uintptr_t generation = (handle & kSlotHandleBits) >> kSlotIndexBits;
        return slot.live && slot.generation == generation ? &slot : nullptr;
    }

    const std::uintptr_t m_base;
    // Each slot is made once, and stays in place as slots are added.
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<std::uintptr_t> m_free;
};
} // namespace gdi
