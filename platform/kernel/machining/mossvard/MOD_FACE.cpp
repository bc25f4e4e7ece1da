#include "MOD_FACE.h"

#include "HostReference.h"
#include "SurfaceGeometry.h"

#include <atlbase.h>

MOD_FACE::MOD_FACE() = default;

MOD_FACE::MOD_FACE(IFace* face)
{
    HoldReference(m_face, face);
}

MOD_FACE::MOD_FACE(const MOD_FACE& other) : MOD_FACE(other.m_face) {}

MOD_FACE& MOD_FACE::operator=(const MOD_FACE& other)
{
    HoldReference(m_face, other.m_face);
    return *this;
}

MOD_FACE::~MOD_FACE()
{
    DropReference(m_face);
}

MOD_SURFACE MOD_FACE::geometry() const
{
    return MOD_SURFACE(ReadSurfaceType(m_face));
}

int MOD_FACE::num_external_loops() const
{
    LONG count = 0;
    if (m_face == nullptr || FAILED(m_face->GetLoopCount(&count)))
        return 0;
    int outer = 0;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<ILoop> loop;
        LONG kind = voLoopInner;
        if (SUCCEEDED(m_face->GetLoop(i, &loop)) && SUCCEEDED(loop->GetLoopKind(&kind)) &&
            kind == voLoopOuter)
            ++outer;
    }
    return outer;
}

bool MOD_FACE::getConeParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                         double& radialExtent) const
{
    return MeasureSurfaceExtents(m_face, MIL_SURF_CONE, low, high, axialLength, radialExtent);
}

bool MOD_FACE::getSphereParamsAxialExtents(const FRUnitVector& direction, FRPosition& low,
                                           FRPosition& high, double& axialLength,
                                           double& radialExtent) const
{
    SurfaceGeometry surface;
    return ReadSurfaceGeometry(m_face, surface) && surface.type == MIL_SURF_SPHERE &&
           MeasureAxialExtents(m_face, surface.axisPoint, direction, low, high, axialLength,
                               radialExtent);
}

bool MOD_FACE::getTorusParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                          double& radialExtent) const
{
    return MeasureSurfaceExtents(m_face, MIL_SURF_TORUS, low, high, axialLength, radialExtent);
}
