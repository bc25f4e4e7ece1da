// A point in model space (metres).
#pragma once

#include "FRVector.h"

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API FRPosition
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

    // The foot of the perpendicular from this point on the line through pointOnLine along
    // direction; pointOnLine itself when the direction is zero.
    FRPosition project(const FRPosition& pointOnLine, const FRVector& direction) const;
    // The foot of the perpendicular from this point on the plane through pointOnPlane with
    // that normal; this point itself when the normal is zero.
    FRPosition project_on_plane(const FRPosition& pointOnPlane, const FRVector& normal) const;
    double distance(const FRPosition& other) const;

    // Equal when the points lie closer than FR_KERN_RESABS.
    bool operator==(const FRPosition& other) const;
    FRVector operator-(const FRPosition& other) const;
    FRPosition operator+(const FRVector& v) const;
    FRPosition operator-(const FRVector& v) const;

private:
    double m_coords[3] = {0.0, 0.0, 0.0};
};

// Whether the points lie closer than tolerance.
FR_KERNEL_API bool POSEQ(const FRPosition& a, const FRPosition& b, double tolerance);
} // namespace FR_KERNEL_FAMILY
