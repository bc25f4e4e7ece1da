// The part of a surface that a face's loops bound: whether a point of the surface lies
// on the face, how far it is from the face's boundary, and the face's box.
//
// On planes, cylinders and cones a face is the bounded region its loops enclose, whatever
// the direction of the loops. Spheres and tori are closed, so there the loops' direction
// decides: walking along a loop with the surface's normal (see SurfaceGeometry.h) as up,
// the face lies on the left. A face without loops is the whole surface.
#pragma once

#include "BoxTree.h"
#include "FloatBox.h"
#include "PartModel.h"

#include <optional>
#include <vector>

namespace vortell
{
// What the trims of one body's faces share: the body, a box per face, and the trees over the
// edge uses of the faces asked about so far, whose items index `uses`.
struct FaceTrimShare
{
    // An edge use with its edge's box, which serves only the trees and is kept in floats.
    struct Use
    {
        int coedge = 0;
        FloatBox box;
    };

    explicit FaceTrimShare(const Body& body);

    Curve coedgeCurve(int coedge) const
    {
        return body
            ->edges[static_cast<std::size_t>(body->coedges[static_cast<std::size_t>(coedge)].edge)]
            .curve;
    }
    Curve useCurve(int use) const
    {
        return coedgeCurve(uses[static_cast<std::size_t>(use)].coedge);
    }
    Box3 useBox(int use) const { return uses[static_cast<std::size_t>(use)].box.box(); }

    const Body* body;
    // Empty for a face without loops on an unbounded surface.
    std::vector<Box3> faceBoxes;
    // Each face's tree in useTrees; -1 until a query needs it.
    std::vector<int> faceUseTrees;
    std::vector<Use> uses;
    BoxTree useTrees;
};

class FaceTrim
{
public:
    // Refers to the face of that index and to the share, which must outlive it, and keeps
    // nothing of its own: a body's trims are made as they are needed. The tree of the face's
    // edge uses is added to the share when a query first needs it: most faces are never
    // asked, as a ray meets their surfaces off their boxes or not at all. So a trim, like the
    // share, is for one thread at a time.
    FaceTrim(FaceTrimShare& share, int face) : m_share(&share), m_face(face) {}

    const Surface& surface() const { return face().surface; }
    const Box3& box() const { return m_share->faceBoxes[static_cast<std::size_t>(m_face)]; }

    // For a point of the surface: whether it lies inside the loops or on them (within
    // kLengthTolerance).
    bool Contains(const Vec3& point) const;
    // Infinite for a face without loops.
    double DistanceToBoundary(const Vec3& point) const;
    // For a ray that runs within the surface: the first parameter in [from, to] at which
    // it is on the face; nothing when it never is.
    std::optional<double> FirstPointAlong(const Vec3& base, const Vec3& direction, double from,
                                          double to) const;

private:
    // Calls visit(crossing) for each point where the curve meets the boundary.
    template <class Visit>
    void ForEachCrossing(const Curve& curve, Visit visit) const;
    // How often a path of curves crosses the boundary; nothing when a crossing is not
    // clean, so that another path must decide.
    std::optional<int> Crossings(const std::vector<Curve>& path) const;
    bool ContainsOnOpenSurface(const Vec3& point) const;
    bool ContainsOnClosedSurface(const Vec3& point) const;
    // A point just inside the face beside the middle of the edge use of a coedge.
    Vec3 PointInsideBeside(int coedge) const;
    // Paths along the surface from the point to somewhere surely off the face.
    std::vector<std::vector<Curve>> PathsOffPlane(const Vec3& point) const;
    std::vector<std::vector<Curve>> PathsOffCylinder(const Vec3& point) const;
    std::vector<std::vector<Curve>> PathsOffCone(const Vec3& point) const;
    // A path along the surface from one point to another.
    std::optional<std::vector<Curve>> PathOnSphere(const Vec3& from, const Vec3& to) const;
    std::vector<Curve> PathOnTorus(const Vec3& from, const Vec3& to) const;

    const Face& face() const { return m_share->body->faces[static_cast<std::size_t>(m_face)]; }
    // The tree of the face's edge uses in the share, added when first asked for.
    int useTree() const;
    bool hasUses() const;

    FaceTrimShare* m_share;
    int m_face;
};
} // namespace vortell
