// The values of the handles that the window system, the graphics device interface
// and the common controls hand out: one sequence for every kind of handle, so that
// a handle of one kind never names an object of another, and no value is used twice
// within a run. Every value fits in 31 bits.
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
} // namespace gdi
