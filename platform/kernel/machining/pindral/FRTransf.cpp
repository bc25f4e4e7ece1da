/*
 * Builds and applies rigid transforms, kept as three rotation rows and a translation. Points are
 * turned and then moved, while vectors and directions are only turned. The plane helper and the
 * inverse both derive their translation by turning an offset and negating it, which is right only
 * while the rows are orthonormal.
 */
#include "FRTransf.h"

#include <cmath>

FRTransf::FRTransf() : m_rows{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

FRTransf::FRTransf(const FRVector& row0, const FRVector& row1, const FRVector& row2,
                   const FRVector& translation)
    : m_rows{row0, row1, row2}, m_translation(translation)
{
}

// The rotation is orthonormal, so its inverse is its transpose.
FRTransf FRTransf::inverse() const
{
    const FRVector column0(m_rows[0].x(), m_rows[1].x(), m_rows[2].x());
    const FRVector column1(m_rows[0].y(), m_rows[1].y(), m_rows[2].y());
    const FRVector column2(m_rows[0].z(), m_rows[1].z(), m_rows[2].z());
    const FRTransf rotation(column0, column1, column2, FRVector());
    // From q = R p + t follows p = R' q - R' t, with R' the transpose, so the translation must be
    // turned by the new rows before it is negated.
    return FRTransf(column0, column1, column2, -rotation.transform(m_translation));
}

FRPosition FRTransf::transform(const FRPosition& p) const
{
    const FRVector v = p - FRPosition();
    return FRPosition() + transform(v) + m_translation;
}

FRVector FRTransf::transform(const FRVector& v) const
{
    return {dot(m_rows[0], v), dot(m_rows[1], v), dot(m_rows[2], v)};
}

FRUnitVector FRTransf::transform(const FRUnitVector& v) const
{
    return FRUnitVector(transform(static_cast<const FRVector&>(v)));
}

FRTransf get_transform_to_xy_plane(const FRPosition& origin, const FRUnitVector& normal)
{
    const double ax = std::fabs(normal.x());
    const double ay = std::fabs(normal.y());
    const double az = std::fabs(normal.z());
    FRVector leastAligned(0.0, 0.0, 1.0);
    if (ax <= ay && ax <= az)
        leastAligned = FRVector(1.0, 0.0, 0.0);
    else if (ay <= az)
        leastAligned = FRVector(0.0, 1.0, 0.0);
    // Crossing with the normal gives an axis in the plane. For normal (0, 0, 1) the first branch
    // picks (1, 0, 0), so xAxis is (0, -1, 0) and yAxis is (1, 0, 0).
    const FRUnitVector xAxis((leastAligned * normal).normalize());
    const FRUnitVector yAxis((normal * xAxis).normalize());
    const FRTransf rotation(xAxis, yAxis, normal, FRVector());
    return FRTransf(xAxis, yAxis, normal, -rotation.transform(origin - FRPosition()));
}
