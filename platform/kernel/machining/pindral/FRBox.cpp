/*
 * Implements ranges of numbers and the axis-aligned boxes made of three of them, one per axis. A
 * box grows by uniting each axis range with a point or another box, and boxes intersect axis by
 * axis. Emptiness is decided in the ranges, and the box operations build on it.
 */
#include "FRBox.h"

#include "FRResolution.h"

#include <algorithm>

FRInterval::FRInterval(double low, double high) : m_low(low), m_high(high) {}

double FRInterval::length() const
{
    return is_empty() ? 0.0 : m_high - m_low;
}

bool FRInterval::contains(double value) const
{
    // The tolerance widens both ends, so a range of zero length, as a flat box has, still contains
    // its own value.
    return !is_empty() && value > m_low - FR_RESABS && value < m_high + FR_RESABS;
}

FRInterval& FRInterval::operator|=(double value)
{
    return *this |= FRInterval(value, value);
}

FRInterval& FRInterval::operator|=(const FRInterval& other)
{
    // An empty range's bounds must not reach the min and max below, where they could stretch the
    // result.
    if (other.is_empty())
        return *this;
    if (is_empty())
        return *this = other;
    m_low = std::min(m_low, other.m_low);
    m_high = std::max(m_high, other.m_high);
    return *this;
}

FRInterval FRInterval::operator&(const FRInterval& other) const
{
    if (is_empty() || other.is_empty())
        return {};
    // Ranges that merely touch share a single value; disjoint ones come out inverted, as [0, 1]
    // and [2, 3] give low 2 and high 1.
    return {std::max(m_low, other.m_low), std::min(m_high, other.m_high)};
}

FRBox::FRBox(const FRPosition& p)
{
    *this |= p;
}

FRBox::FRBox(const FRPosition& corner1, const FRPosition& corner2)
{
    *this |= corner1;
    *this |= corner2;
}

bool FRBox::is_empty() const
{
    return m_ranges[0].is_empty() || m_ranges[1].is_empty() || m_ranges[2].is_empty();
}

FRPosition FRBox::low() const
{
    return {m_ranges[0].low(), m_ranges[1].low(), m_ranges[2].low()};
}

FRPosition FRBox::high() const
{
    return {m_ranges[0].high(), m_ranges[1].high(), m_ranges[2].high()};
}

FRPosition FRBox::mid() const
{
    // Meaningful only for a box that is not empty, as the bounds are averaged without a test.
    return {(m_ranges[0].low() + m_ranges[0].high()) / 2,
            (m_ranges[1].low() + m_ranges[1].high()) / 2,
            (m_ranges[2].low() + m_ranges[2].high()) / 2};
}

bool FRBox::contains(const FRPosition& p) const
{
    return m_ranges[0].contains(p.x()) && m_ranges[1].contains(p.y()) &&
           m_ranges[2].contains(p.z());
}

FRBox& FRBox::operator|=(const FRPosition& p)
{
    for (int i = 0; i < 3; ++i)
        m_ranges[i] |= p[i];
    return *this;
}

FRBox& FRBox::operator|=(const FRBox& other)
{
    for (int i = 0; i < 3; ++i)
        m_ranges[i] |= other.m_ranges[i];
    return *this;
}

FRBox FRBox::operator&(const FRBox& other) const
{
    FRBox common;
    for (int i = 0; i < 3; ++i)
        common.m_ranges[i] = m_ranges[i] & other.m_ranges[i];
    return common;
}

FRBox& FRBox::offset(double distance)
{
    if (is_empty())
        return *this;
    // Each side moves by the distance, so a range of 0 to 10 offset by 2 becomes -2 to 12. A
    // negative distance shrinks the box, and one beyond half a range's length inverts that range.
    for (FRInterval& range : m_ranges)
        range = FRInterval(range.low() - distance, range.high() + distance);
    return *this;
}
