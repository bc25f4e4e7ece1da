#include "gdi/HandleValues.h"

#include <atomic>
#include <stdexcept>

namespace gdi
{
namespace
{
// Far from the special window values (HWND_TOPMOST and its kin) and from 0.
constexpr std::uintptr_t kFirstHandle = 0x10000;
constexpr std::uintptr_t kLastHandle = kFirstSlotHandle - 1;
std::atomic<std::uintptr_t> s_next{kFirstHandle};
} // namespace

std::uintptr_t newHandleValue()
{
    const std::uintptr_t value = s_next.fetch_add(1);
    if (value > kLastHandle)
        throw std::runtime_error("the run has used up the handle values");
    return value;
}
} // namespace gdi
