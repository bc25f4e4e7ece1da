/*
 * Picks the face in one pass that tracks the largest planar face and the largest planar face with
 * inner loops separately, so a small face with a hole beats a larger one without.
 */
#include "FindBaseFace.h"

#include <MILFace.h>
#include <MODENT_LIST.h>

namespace
{
constexpr double kAreaTolerance = 1e-6;
}

MOD_FACE FindBaseFace(const MILBody& body)
{
    MODENT_LIST faces;
    body.GetAllFaces(faces);
    MOD_FACE bestPlanar, bestLooped;
    double bestPlanarArea = 0.0, bestLoopedArea = 0.0;
    for (int i = 0; i < faces.count(); ++i)
    {
        const MILFace face{MOD_FACE(faces[i])};
        if (face.face().isNULL() || !face.is_planar())
            continue;
        const double area = face.GetArea();
        // With 5.0 held, 5.0000005 does not replace it.
        if (area > bestPlanarArea + kAreaTolerance)
        {
            bestPlanar = face.face();
            bestPlanarArea = area;
        }
        if (face.GetNumNDGIntLoops() > 0 && area > bestLoopedArea + kAreaTolerance)
        {
            bestLooped = face.face();
            bestLoopedArea = area;
        }
    }
    return bestLooped.isNULL() ? bestPlanar : bestLooped;
}
