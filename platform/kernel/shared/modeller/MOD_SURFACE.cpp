/*
 * Answers for a face's surface by reading it from the host at each call.
 */
#include "MOD_SURFACE.h"

#include "FaceSurface.h"

inline namespace FR_KERNEL_FAMILY
{
MOD_SURFACE::MOD_SURFACE(IFace* face) : m_face(face) {}

MILSurfaceType MOD_SURFACE::type() const
{
    FaceSurface surface;
    // The result can be ignored: a failed read leaves MIL_SURF_NONE, which is the answer then.
    ReadFaceSurface(m_face, surface);
    return surface.type;
}

bool MOD_SURFACE::get_plane_params(FRPosition& point, FRUnitVector& normal) const
{
    FaceSurface surface;
    if (!ReadFaceSurface(m_face, surface) || surface.type != MIL_SURF_PLANE)
        return false;
    point = surface.point;
    normal = surface.direction;
    return true;
}
} // namespace FR_KERNEL_FAMILY
