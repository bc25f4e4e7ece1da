// The values of the handles that the window system, the graphics device interface
// and the common controls hand out. Windows, menus, tree items and their kin take
// theirs from one sequence below kFirstSlotHandle; device contexts and graphics
// objects take values above it that name a slot of their table and the slot's
// generation. A handle of one kind never names an object of another, and no value is
// used twice within a run. Every value fits in 31 bits.
#pragma once

#include <windef.h>

#include <cstdint>

namespace gdi
{
WINGDIAPI std::uintptr_t newHandleValue();

template <typename Handle>
Handle newHandle()
{
    return reinterpret_cast<Handle>(newHandleValue());
}

// The tables whose handles name a slot: one bit of the value tells them apart, the
// bits below it hold the slot's generation over its index.
enum class SlotHandleKind : std::uintptr_t
{
    GraphicsObject,
    DeviceContext,
};

constexpr std::uintptr_t kFirstSlotHandle = 0x40000000;
constexpr std::uintptr_t kSlotIndexBits = 16;
constexpr std::uintptr_t kSlotHandleBits = 0x1FFFFFFF;
constexpr std::uintptr_t kSlotsPerKind = std::uintptr_t{1} << kSlotIndexBits;
constexpr std::uintptr_t kGenerationsPerSlot = (kSlotHandleBits + 1) >> kSlotIndexBits;

constexpr std::uintptr_t slotHandleBase(SlotHandleKind kind)
{
    return kFirstSlotHandle | static_cast<std::uintptr_t>(kind) << 29;
}
} // namespace gdi
