// A free vector in model space (metres).
#pragma once

#include "PindralApi.h"

class FRUnitVector;

class PINDRAL_API FRVector
{
public:
    FRVector() = default;
    FRVector(double x, double y, double z) : m_coords{x, y, z} {}
    // A null array gives the zero vector.
    explicit FRVector(const double* coords);

    double x() const { return m_coords[0]; }
    double y() const { return m_coords[1]; }
    double z() const { return m_coords[2]; }
    double operator[](int i) const { return m_coords[i]; }
    void get(double coords[3]) const;

    double len() const;
    // Zero when its length is within FR_RESABS of 0.
    bool is_zero() const;
    // The unit vector along this one; a zero vector (see is_zero) gives zero.
    FRUnitVector normalize() const;

    FRVector operator-() const { return {-x(), -y(), -z()}; }
    FRVector operator+(const FRVector& other) const;
    FRVector operator-(const FRVector& other) const;
    FRVector operator*(double factor) const;
    // The scalar product.
    double operator%(const FRVector& other) const;

    // The angle between the two vectors, from 0 to pi, in `angle`; false, leaving `angle` as
    // it was, when either is zero (see is_zero). The flag is accepted for every value: the
    // angle never takes a sign.
    static bool angle(const FRVector& a, const FRVector& b, double& angle, int flag);

private:
    double m_coords[3] = {0.0, 0.0, 0.0};
};

PINDRAL_API double dot(const FRVector& a, const FRVector& b);
// Equal when every component differs by less than FR_RESABS.
PINDRAL_API bool operator==(const FRVector& a, const FRVector& b);
// The vector product.
PINDRAL_API FRVector operator*(const FRVector& a, const FRVector& b);
