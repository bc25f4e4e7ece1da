// A rigid transform: a rotation followed by a translation.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"

class PINDRAL_API FRTransf
{
public:
    // The identity.
    FRTransf();
    // Rows of the rotation matrix (orthonormal), then the translation applied after it.
    FRTransf(const FRVector& row0, const FRVector& row1, const FRVector& row2,
             const FRVector& translation);

    FRTransf inverse() const;

    FRPosition transform(const FRPosition& p) const;
    // Vectors turn but do not move.
    FRVector transform(const FRVector& v) const;
    FRUnitVector transform(const FRUnitVector& v) const;

private:
    FRVector m_rows[3];
    FRVector m_translation;
};

// The transform that carries the plane through origin with the given normal onto the xy
// plane: origin to (0, 0, 0), normal to +z. The in-plane x axis is chosen from the world
// axis least aligned with the normal, so the same normal always gives the same transform.
PINDRAL_API FRTransf get_transform_to_xy_plane(const FRPosition& origin,
                                               const FRUnitVector& normal);
