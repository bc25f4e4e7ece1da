#include "MILFace.h"

#include "SurfaceGeometry.h"

MILFace::MILFace(IFace* face) : m_face(face) {}

MILFace::MILFace(const MOD_FACE& face) : m_face(face) {}

bool MILFace::GetSimplifiedSurfParams(MILSurfaceType& type, FRPosition& axisPoint,
                                      FRUnitVector& axisDirection) const
{
    SurfaceGeometry surface;
    ReadSurfaceGeometry(m_face.face(), surface);
    type = surface.type;
    axisPoint = surface.axisPoint;
    axisDirection = surface.axisDirection;
    switch (surface.type)
    {
    case MIL_SURF_CONE:
    case MIL_SURF_SPHERE:
    case MIL_SURF_TORUS:
    case MIL_SURF_REVOLUTION:
        return true;
    default:
        return false;
    }
}

bool MILFace::GetSimplifiedSurfaceType(MILSurfaceType& type) const
{
    type = GetSimplifiedSurfaceType2();
    return type != MIL_SURF_NONE;
}

MILSurfaceType MILFace::GetSimplifiedSurfaceType2() const
{
    return m_face.geometry().type();
}

bool MILFace::GetRevolveParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                           double& radialExtent) const
{
    return MeasureSurfaceExtents(m_face.face(), MIL_SURF_REVOLUTION, low, high, axialLength,
                                 radialExtent);
}
