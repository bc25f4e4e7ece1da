/*
 * Finds where a ray meets a body's faces, using boxes to rule faces out early. The constructor
 * puts the faces with boxes into a tree and lists the others apart. Cast passes the listed faces
 * and those the tree yields to MeetFace, which intersects the surface and keeps the points on or
 * near the trimmed face. Cast then sorts the hits and merges the close ones.
 */
#include "BodyRayTree.h"

#include "SurfaceGeometry.h"

#include <algorithm>
#include <limits>

namespace vortell
{
namespace
{
constexpr double kEndless = std::numeric_limits<double>::infinity();
// The constructor adds a single tree to m_tree, and BoxTree numbers its trees from 0.
constexpr int kFaceTree = 0;
} // namespace

BodyRayTree::BodyRayTree(const Body& body) : m_share(body)
{
    const auto count = static_cast<int>(body.faces.size());
    for (int face = 0; face < count; ++face)
    {
        m_castable = m_castable &&
                     body.faces[static_cast<std::size_t>(face)].surface.kind != voSurfaceRevolution;
        // Add leaves out items with empty boxes, so without this list these faces would never be
        // tested.
        if (FaceBox(face).isEmpty())
            m_unbounded.push_back(face);
    }
    m_tree.Add(0, count, [&](int face) -> const Box3& { return FaceBox(face); });
    m_tree.Shrink();
}

void BodyRayTree::MeetFace(int face, const Vec3& base, const Vec3& direction, double from,
                           double to, double widening, std::vector<FaceHit>& hits) const
{
    const FaceTrim trim(m_share, face);
    const SurfaceMeeting meeting = MeetSurface(trim.surface(), base, direction, from, to);
    if (meeting.along)
    {
        if (const std::optional<double> first = trim.FirstPointAlong(base, direction, from, to))
            hits.push_back({*first, face});
        return;
    }
    for (double param : meeting.params)
    {
        const Vec3 point = base + direction * param;
        if (trim.DistanceToBoundary(point) <= widening || trim.Contains(point))
            hits.push_back({param, face});
    }
}

std::vector<FaceHit> BodyRayTree::Cast(const Vec3& base, const Vec3& direction, double from,
                                       double widening, bool nearestOnly) const
{
    std::vector<FaceHit> hits;
    double limit = kEndless;
    const auto nearer = [&]()
    {
        if (!nearestOnly)
            return;
        // The tolerance keeps faces that tie with the nearest hit in play, since a tie goes to the
        // lower face index.
        for (const FaceHit& hit : hits)
            limit = std::min(limit, hit.param + kLengthTolerance);
    };
    for (int face : m_unbounded)
        MeetFace(face, base, direction, from, kEndless, widening, hits);
    nearer();
    // The walk takes limit by reference: each nearer() call shortens the ray for the boxes still
    // to come.
    m_tree.ForEachOnRay(
        kFaceTree, [&](int face) -> const Box3& { return FaceBox(face); }, base, direction, from,
        limit, widening + kLengthTolerance,
        [&](int face, double faceFrom, double faceTo)
        {
            MeetFace(face, base, direction, faceFrom, faceTo, widening, hits);
            nearer();
        });

    // Meetings within the tolerance of the first of a run count once, as the face that
    // comes first in the body.
    std::ranges::sort(hits, {}, &FaceHit::param);
    std::vector<FaceHit> distinct;
    double runStart = 0.0;
    for (const FaceHit& hit : hits)
    {
        // Measured from the run's first hit, not the previous one: at 0, 0.6 and 1.2 tolerances,
        // the third starts a new run.
        if (distinct.empty() || hit.param - runStart > kLengthTolerance)
        {
            runStart = hit.param;
            distinct.push_back(hit);
        }
        else if (hit.face < distinct.back().face)
        {
            // The replacing hit brings its own param, but runStart stays, so the run cannot creep
            // onward.
            distinct.back() = hit;
        }
    }
    if (nearestOnly && distinct.size() > 1)
        distinct.resize(1);
    return distinct;
}
} // namespace vortell
