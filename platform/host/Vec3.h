// A point or direction in model space (metres).
#pragma once

#include <cmath>

namespace vortell
{
struct Vec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Right-handed: x cross y gives z, and swapping the operands flips the sign.
    Vec3 cross(const Vec3& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double length() const { return std::sqrt(dot(*this)); }
    // Any index other than 0 or 1 gives z; there is no range check.
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    // Needs a non-zero vector, since it divides by the length: (3, 4, 0) has length 5 and gives
    // (0.6, 0.8, 0).
    Vec3 normalised() const { return *this * (1.0 / length()); }

    void copyTo(double out[3]) const
    {
        out[0] = x;
        out[1] = y;
        out[2] = z;
    }
};
} // namespace vortell
