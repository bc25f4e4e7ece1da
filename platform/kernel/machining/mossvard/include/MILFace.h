// The kernel's analytic reading of a host face.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"
#include "MOD_COEDGE.h"
#include "MOD_FACE.h"
#include "MossvardApi.h"

#include <VoPublished.h>

#include <vector>

class MODENT_LIST;

class MOSSVARD_API MILFace
{
public:
    explicit MILFace(IFace* face);
    explicit MILFace(const MOD_FACE& face);

    // The simplified kind and, for the kinds with an axis (cone, sphere, torus, surface
    // of revolution), a point on the axis and its direction; a sphere gives its centre
    // and a zero direction. False, with a zero point and direction, for the other kinds.
    bool GetSimplifiedSurfParams(MILSurfaceType& type, FRPosition& axisPoint,
                                 FRUnitVector& axisDirection) const;
    // False, with MIL_SURF_NONE, when the face has no readable surface.
    bool GetSimplifiedSurfaceType(MILSurfaceType& type) const;
    // The simplified kind itself; MIL_SURF_NONE when unreadable.
    MILSurfaceType GetSimplifiedSurfaceType2() const;
    // The other faces of the face's edges, each once, in edge order.
    void GetAdjFaces(std::vector<MOD_FACE>& faces) const;
    // Appends the edges (IEdge) of the face's outer loops, in loop order.
    void GetAllExternalEdges(MODENT_LIST& edges) const;
    // This face's use of the first edge it shares with the other face, in loop order; a null
    // coedge when they share none.
    MOD_COEDGE FindCommonCoEdge(const MOD_FACE& other) const;
    // True when the face lies in a plane.
    bool is_planar() const { return GetSimplifiedSurfaceType2() == MIL_SURF_PLANE; }
    // For a surface of revolution; the same extents as MOD_FACE's queries.
    bool GetRevolveParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                      double& radialExtent) const;

private:
    MOD_FACE m_face;
};
