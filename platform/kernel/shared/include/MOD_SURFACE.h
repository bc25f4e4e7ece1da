// The surface under a face.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"

#include <VoPublished.h>
#include <atlbase.h>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MOD_SURFACE
{
public:
    // The surface of no face: MIL_SURF_NONE.
    MOD_SURFACE() = default;
    explicit MOD_SURFACE(IFace* face);

    // MIL_SURF_NONE when there is no face or its surface cannot be read.
    MILSurfaceType type() const;
    // A point of the plane and its unit normal (out of the body); false, leaving both as
    // they were, unless the surface is a plane.
    bool get_plane_params(FRPosition& point, FRUnitVector& normal) const;
    // The face the surface lies under, without a new reference.
    IFace* face() const { return m_face; }

private:
    CComPtr<IFace> m_face;
};
} // namespace FR_KERNEL_FAMILY
