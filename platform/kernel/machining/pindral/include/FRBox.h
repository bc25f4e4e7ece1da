// Axis-aligned boxes and the intervals along each axis that make them.
#pragma once

#include "FRPosition.h"

class PINDRAL_API FRInterval
{
public:
    // Empty.
    FRInterval() = default;
    FRInterval(double low, double high);

    bool is_empty() const { return m_low > m_high; }
    double low() const { return m_low; }
    double high() const { return m_high; }
    // 0 for an empty interval.
    double length() const;
    bool contains(double value) const;
    FRInterval& operator|=(double value);
    FRInterval& operator|=(const FRInterval& other);
    // The common part; empty when the intervals do not meet.
    FRInterval operator&(const FRInterval& other) const;

private:
    double m_low = 1.0;
    double m_high = 0.0;
};

class PINDRAL_API FRBox
{
public:
    // Empty.
    FRBox() = default;
    // The box of one point.
    explicit FRBox(const FRPosition& p);
    FRBox(const FRPosition& corner1, const FRPosition& corner2);

    bool is_empty() const;
    const FRInterval& x_range() const { return m_ranges[0]; }
    const FRInterval& y_range() const { return m_ranges[1]; }
    const FRInterval& z_range() const { return m_ranges[2]; }
    FRPosition low() const;
    FRPosition high() const;
    FRPosition mid() const;
    // Inside or on the boundary, within FR_RESABS.
    bool contains(const FRPosition& p) const;

    // 1 when the box holds the point (see contains), else 0.
    int operator>>(const FRPosition& p) const { return contains(p) ? 1 : 0; }
    // The part the two boxes share; empty when they do not meet.
    FRBox operator&(const FRBox& other) const;

    FRBox& operator|=(const FRPosition& p);
    FRBox& operator|=(const FRBox& other);
    // Grows the box by the distance on every side; an empty box stays empty.
    FRBox& offset(double distance);

private:
    FRInterval m_ranges[3];
};
