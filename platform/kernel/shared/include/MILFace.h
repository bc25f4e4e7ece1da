// The kernel's reading of a host face.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MOD_FACE.h"

#include <VoPublished.h>

#include <vector>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MILFace
{
public:
    explicit MILFace(IFace* face);
    explicit MILFace(const MOD_FACE& face);

    const MOD_FACE& face() const { return m_face; }
    // False for a null face.
    bool is_planar() const;
    // Square metres; 0 for a null face.
    double GetArea() const;
    // The number of inner loops (holes in the face).
    int GetNumNDGIntLoops() const;
    // Each loop of the face as a closed polygon through its edges' end points, arcs cut into
    // at least segmentsPerTurn pieces per full turn, outer loops first.
    void GetLoopPolygons(int segmentsPerTurn, std::vector<std::vector<FRPosition>>& loops) const;
    // Whether the point, projected on the face's plane, lies inside the face (arcs cut as
    // GetLoopPolygons cuts them); false for a face that is not planar.
    bool ContainsPoint(const FRPosition& point, int segmentsPerTurn) const;
    // The narrowest extent of a planar face across its plane (the least distance between two
    // parallel lines that hold it between them, found to a degree); 0 for a face that is not
    // planar.
    double GetNarrowestExtent(int segmentsPerTurn) const;
    // Points inside a planar face: the centres of a grid of pointsPerSide by pointsPerSide
    // cells over the face's extent that fall inside it (arcs cut as GetLoopPolygons cuts
    // them). None for a face that is not planar.
    void GetInteriorPoints(int pointsPerSide, int segmentsPerTurn,
                           std::vector<FRPosition>& points) const;

    // The same host face.
    bool operator==(const MILFace& other) const { return m_face.data() == other.m_face.data(); }

private:
    MOD_FACE m_face;
};

// Whether the point, projected along the normal, lies inside the loops of a planar face
// (inside an odd number of them: outer loops and the holes in them).
FR_KERNEL_API bool PlanarLoopsContain(const std::vector<std::vector<FRPosition>>& loops,
                                      const FRUnitVector& normal, const FRPosition& point);
} // namespace FR_KERNEL_FAMILY
