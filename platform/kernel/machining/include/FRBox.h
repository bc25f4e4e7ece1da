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

    FRBox& operator|=(const FRPosition& p);
    FRBox& operator|=(const FRBox& other);

private:
    FRInterval m_ranges[3];
};
