/*
 * Measures the sheet and its features on the host's faces. Thickness comes from a vote: points on
 * the base face each look for the nearest opposed plane behind them, and the distance found most
 * often wins. Radii and hole axes are read from cylinder, cone and plane parameters, with cone
 * radii taken from sampled boundary points. Nothing is kept between calls.
 */
#include "SheetGeometry.h"

#include <MILFace.h>
#include <MILSurface.h>
#include <MIL_MODELER.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

inline namespace FR_KERNEL_FAMILY
{
namespace
{
// Cone boundaries are circles; a few points per turn find their radii.
constexpr int kConeSamplesPerTurn = 8;
// How finely the faces are read when the sheet's thickness is measured across them.
constexpr int kSamplesPerTurn = 32;
constexpr int kPointsPerSide = 12;

bool PlaneOf(const MOD_FACE& face, FRPosition& point, FRUnitVector& normal)
{
    return MILSurface(face.geometry()).GetPlaneParams(point, normal);
}

template <class Better>
MOD_FACE BestCylinder(const std::vector<MOD_FACE>& faces, Better better)
{
    MOD_FACE best;
    double bestRadius = 0.0;
    for (const MOD_FACE& face : faces)
    {
        FRPosition point;
        FRUnitVector axis;
        double radius = 0.0;
        // Faces that are not cylinders are passed over. The first cylinder is taken without a
        // comparison, and because better is strict, the earlier of two equal radii stays.
        if (MILSurface(face.geometry()).GetCylinderParams(point, axis, radius) &&
            (best.isNULL() || better(radius, bestRadius)))
        {
            best = face;
            bestRadius = radius;
        }
    }
    return best;
}
} // namespace

std::optional<OppositeFaces> FindOppositeFaces(const MOD_BODY& body, const MOD_FACE& baseFace)
{
    FRPosition basePoint;
    FRUnitVector baseNormal;
    if (!PlaneOf(baseFace, basePoint, baseNormal))
        return std::nullopt;
    const double tolerance = MIL_MODELER::mil_modeler.length_tolerance();

    // The planar faces that face the other way, behind the base face.
    struct Candidate
    {
        MOD_FACE face;
        FRPosition point;
        FRUnitVector normal;
        std::vector<std::vector<FRPosition>> loops;
    };
    std::vector<Candidate> candidates;
    MODENT_LIST faces;
    body.all_faces(faces);
    for (int i = 0; i < faces.count(); ++i)
    {
        // A candidate must be planar, with a normal opposed to the base normal within
        // FR_KERN_RESABS, and lie more than the tolerance behind the base plane. This drops the
        // base face itself, whose distance is 0, and planes in front of it.
        Candidate candidate{MOD_FACE(faces[i]), {}, {}, {}};
        if (!PlaneOf(candidate.face, candidate.point, candidate.normal) ||
            dot(candidate.normal, baseNormal) > -1.0 + FR_KERN_RESABS ||
            dot(basePoint - candidate.point, baseNormal) <= tolerance)
            continue;
        MILFace(candidate.face).GetLoopPolygons(kSamplesPerTurn, candidate.loops);
        candidates.push_back(std::move(candidate));
    }

    // How many of the base face's points find each distance first, and where.
    std::vector<FRPosition> points;
    MILFace(baseFace).GetInteriorPoints(kPointsPerSide, kSamplesPerTurn, points);
    std::map<double, std::pair<int, std::vector<MOD_FACE>>> found;
    for (const FRPosition& point : points)
    {
        double nearest = std::numeric_limits<double>::max();
        const Candidate* hit = nullptr;
        for (const Candidate& candidate : candidates)
        {
            // With the base plane at z = 2, its normal along +z and a candidate at z = 0, the
            // distance is 2, and the point moved back by 2 lands on the candidate's plane. It
            // counts only if it falls inside that face's loops, so holes and cut-outs are missed.
            const double distance = dot(point - candidate.point, baseNormal);
            if (distance > tolerance && distance < nearest &&
                PlanarLoopsContain(candidate.loops, candidate.normal,
                                   point - baseNormal * distance))
            {
                nearest = distance;
                hit = &candidate;
            }
        }
        if (hit == nullptr)
            continue;
        // Distances within the tolerance of a key share its entry, so rounding does not split the
        // vote. With a key of 2.0 and a tolerance of 0.001, a distance of 2.0005 searches from
        // 1.9995, finds 2.0 and joins it; 2.5 finds no key near enough and starts its own entry.
        auto entry = found.lower_bound(nearest - tolerance);
        if (entry == found.end() || entry->first > nearest + tolerance)
            entry = found.emplace(nearest, std::pair<int, std::vector<MOD_FACE>>{}).first;
        ++entry->second.first;
        // Many points hit the same face, but it is listed once.
        if (std::ranges::find(entry->second.second, hit->face) == entry->second.second.end())
            entry->second.second.push_back(hit->face);
    }

    // The most often found distance; the smaller one of two found as often.
    std::optional<OppositeFaces> opposite;
    int most = 0;
    for (const auto& [distance, hits] : found)
    {
        // The map runs from small to large distances, so the strict comparison lets the smaller
        // one win a tie.
        if (hits.first > most)
        {
            most = hits.first;
            opposite = OppositeFaces{distance, hits.second};
        }
    }
    return opposite;
}

MOD_FACE SmallestCylinder(const std::vector<MOD_FACE>& faces)
{
    return BestCylinder(faces, std::less<double>());
}

MOD_FACE LargestCylinder(const std::vector<MOD_FACE>& faces)
{
    return BestCylinder(faces, std::greater<double>());
}

double CylinderRadius(const MOD_FACE& face)
{
    FRPosition point;
    FRUnitVector axis;
    double radius = 0.0;
    return MILSurface(face.geometry()).GetCylinderParams(point, axis, radius) ? radius : 0.0;
}

std::optional<RadialExtent> ConeRadialExtent(const std::vector<MOD_FACE>& faces)
{
    std::optional<RadialExtent> extent;
    for (const MOD_FACE& face : faces)
    {
        FRPosition axisPoint;
        FRUnitVector axis;
        double radius = 0.0, halfAngle = 0.0;
        if (!MILSurface(face.geometry()).GetConeParams(axisPoint, axis, radius, halfAngle))
            continue;
        std::vector<std::vector<FRPosition>> loops;
        MILFace(face).GetLoopPolygons(kConeSamplesPerTurn, loops);
        for (const auto& loop : loops)
        {
            for (const FRPosition& point : loop)
            {
                // Distance to the point's own projection on the axis, which is the cone's radius
                // at that height.
                const double fromAxis = point.distance(point.project(axisPoint, axis));
                if (!extent)
                    extent = RadialExtent{fromAxis, fromAxis};
                extent->smallest = std::min(extent->smallest, fromAxis);
                extent->largest = std::max(extent->largest, fromAxis);
            }
        }
    }
    return extent;
}

void HoleAxis(const MOD_FACE& drilledCylinder, const MOD_FACE& startFace, FRPosition& position,
              FRUnitVector& direction)
{
    double radius = 0.0;
    // Position and direction are filled first, so the early returns below leave the cylinder's own
    // axis as the answer.
    MILSurface(drilledCylinder.geometry()).GetCylinderParams(position, direction, radius);
    FRPosition planePoint;
    FRUnitVector outward;
    if (startFace.isNULL() || !PlaneOf(startFace, planePoint, outward))
        return;
    const double crossing = dot(direction, outward);
    // An axis almost parallel to the plane has no usable crossing, and the division below would
    // blow up.
    if (std::abs(crossing) < FR_KERN_RESABS)
        return;
    // The direction must run against the start plane's normal, that is, into the sheet.
    if (crossing > 0.0)
        direction = FRUnitVector(-direction);
    // Slides the point along the axis onto the start plane. The divisor is computed afresh because
    // the direction may just have been turned. For a point at z = 5, direction -z and a plane at z
    // = 2 with normal +z, the step is -3 / -1 = 3, which ends at z = 2.
    position =
        position + direction * (dot(planePoint - position, outward) / dot(direction, outward));
}
} // namespace FR_KERNEL_FAMILY
