// A box in floats, half the size of a Box3, that holds the box it was made from: each bound
// is rounded outward. It serves only to reject, so that whatever it lets through is tested
// again exactly and answers stay bit for bit those of the exact box.
#pragma once

#include "Box3.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vortell
{
struct FloatBox
{
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Empty until something is added.
    std::array<float, 3> low{kInfinity, kInfinity, kInfinity};
    std::array<float, 3> high{-kInfinity, -kInfinity, -kInfinity};

    static FloatBox Enclosing(const Box3& box)
    {
        FloatBox enclosing;
        for (int axis = 0; axis < 3; ++axis)
        {
            enclosing.low[axis] = Below(box.low[axis]);
            enclosing.high[axis] = -Below(-box.high[axis]);
        }
        return enclosing;
    }

    bool isEmpty() const { return low[0] > high[0]; }

    void add(const FloatBox& other)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            low[axis] = std::min(low[axis], other.low[axis]);
            high[axis] = std::max(high[axis], other.high[axis]);
        }
    }

    // The same box in doubles, which hold every float exactly.
    Box3 box() const { return {{low[0], low[1], low[2]}, {high[0], high[1], high[2]}}; }

private:
    // The greatest float not above the value; a double beyond the floats' range has no
    // float conversion.
    static float Below(double value)
    {
        constexpr float kMax = std::numeric_limits<float>::max();
        if (value > kMax)
            return std::isinf(value) ? kInfinity : kMax;
        if (value < -kMax)
            return -kInfinity;
        const float nearest = static_cast<float>(value);
        if (!(nearest > value))
            return nearest;
        // One step down: a float's bits past the sign count its steps from zero.
        const auto bits = std::bit_cast<std::uint32_t>(nearest);
        if (nearest > 0.0f)
            return std::bit_cast<float>(bits - 1);
        if (nearest < 0.0f)
            return std::bit_cast<float>(bits + 1);
        return -std::numeric_limits<float>::denorm_min();
    }
};
} // namespace vortell
