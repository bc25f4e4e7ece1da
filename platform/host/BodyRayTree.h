// The faces of one body in a tree of boxes, so that a ray is tested only against the
// faces whose boxes it passes: a ray costs about the logarithm of the face count.
#pragma once

#include "BoxTree.h"
#include "FaceTrim.h"
#include "PartModel.h"

#include <vector>

namespace vortell
{
// Where a ray meets a face: its parameter along the ray and the face's index in the body.
struct FaceHit
{
    double param = 0.0;
    int face = 0;
};

class BodyRayTree
{
public:
    explicit BodyRayTree(const Body& body);
    // The face trims refer to what the tree holds.
    BodyRayTree(const BodyRayTree&) = delete;
    BodyRayTree& operator=(const BodyRayTree&) = delete;

    // False when a face of the body has no geometry a ray can meet (a surface of revolution).
    bool isCastable() const { return m_castable; }

    // Where the ray base + t * direction (a unit vector) meets the body's faces for t at least
    // `from`, nearest first, or only the nearest. A ray meets a face where it crosses or
    // touches the face's surface on the face or within `widening` of the face's boundary;
    // a ray that runs within a face's surface meets it where it first touches the face.
    // Meetings within kLengthTolerance along the ray of the first of them count once, as the
    // face that comes first in the body.
    std::vector<FaceHit> Cast(const Vec3& base, const Vec3& direction, double from, double widening,
                              bool nearestOnly) const;

private:
    // Where the ray meets one face within [from, to].
    void MeetFace(int face, const Vec3& base, const Vec3& direction, double from, double to,
                  double widening, std::vector<FaceHit>& hits) const;
    const Box3& FaceBox(int face) const
    {
        return m_share.faceBoxes[static_cast<std::size_t>(face)];
    }

    // The face trims made for a ray add the trees of edge uses they build to it.
    mutable FaceTrimShare m_share;
    // One tree over the faces with boxes.
    BoxTree m_tree;
    // Faces without boxes: every ray is tested against them.
    std::vector<int> m_unbounded;
    bool m_castable = true;
};
} // namespace vortell
