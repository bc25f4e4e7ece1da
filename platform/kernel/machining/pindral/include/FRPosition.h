// A point in model space (metres).
#pragma once

#include "FRVector.h"

class PINDRAL_API FRPosition
{
public:
    // The origin.
    FRPosition() = default;
    FRPosition(double x, double y, double z) : m_coords{x, y, z} {}
    // A null array gives the origin.
    explicit FRPosition(const double* coords);

    double x() const { return m_coords[0]; }
    double y() const { return m_coords[1]; }
    double z() const { return m_coords[2]; }
    double operator[](int i) const { return m_coords[i]; }
    void get(double coords[3]) const;

    // Equal when the points lie closer than FR_RESABS.
    bool operator==(const FRPosition& other) const;

    // The point of the line through linePoint along the unit direction nearest this one.
    FRPosition project(const FRPosition& linePoint, const FRVector& direction) const;

    FRVector operator-(const FRPosition& other) const;
    FRPosition operator+(const FRVector& v) const;
    FRPosition operator-(const FRVector& v) const;
    // Coordinate-wise, as offsets of the origin.
    FRPosition operator-() const { return {-x(), -y(), -z()}; }
    FRPosition operator*(double factor) const { return {x() * factor, y() * factor, z() * factor}; }
    FRPosition operator+(const FRPosition& other) const
    {
        return {x() + other.x(), y() + other.y(), z() + other.z()};
    }

private:
    double m_coords[3] = {0.0, 0.0, 0.0};
};
