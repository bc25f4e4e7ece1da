/*
 * Finds out whether straight rays from points near a face run clear of a body.
 * GetProfileSamplePoints spreads points over a flat face and lifts them off it, GetFeatureBody
 * supplies the body behind a feature, and AreRaysClearOfBody casts one ray from each point. The
 * points travel as a flat array of doubles, three to a point.
 */
#include "ToolAccess.h"

#include <GeomTolerance.h>
#include <MILSheet.h>
#include <NormalizeVector.h>

#include <array>
#include <cmath>
#include <span>

namespace
{
constexpr double kShrink = 0.9;
constexpr double kSampleOffset = 0.001;
constexpr double kRayOffset = 1e-5;
constexpr int kMaxSamples = 8;

bool IsFlat(double halfExtent)
{
    return halfExtent > -GeomTolerance && halfExtent < GeomTolerance;
}
} // namespace

ToolAccess::ToolAccess(CComPtr<IModelDoc> document) : m_document(std::move(document)) {}

CComPtr<IBody> ToolAccess::GetFeatureBody(const CMfgFeature* feature)
{
    CComPtr<IBody> body;
    if (!feature)
        return body;
    const std::span<IFace* const> faces = feature->faces();
    // The first face stands for the whole feature; without one the returned pointer stays null.
    if (!faces.empty() && faces.front())
        faces.front()->GetBody(&body);
    return body;
}

bool ToolAccess::AreRaysClearOfBody(CComPtr<IBody> body, int count, const double* points,
                                    double direction[3], double hitRadius) const
{
    // Input that leaves nothing to cast counts as clear, so true does not prove that a ray was
    // cast.
    if (!m_document || !body || count < 1 || !points || hitRadius < 0.0)
        return true;
    if (!NormalizeVector(direction[0], direction[1], direction[2]))
        return true;
    IBody* bodies[] = {body.p};
    for (int i = 0; i < count; ++i)
    {
        LONG hits = 0;
        // Point i starts at double 3 * i, so the third point is read from doubles 6 to 8.
        const HRESULT hr = m_document->CastRays(bodies, 1, points + 3 * i, direction, 1,
                                                voRayAllHits, hitRadius, kRayOffset, &hits);
        if (hr == S_OK && hits > 0)
            return false;
    }
    return true;
}

std::vector<double> ToolAccess::GetProfileSamplePoints(const MILSheetFace& face,
                                                       const double offsetDirection[3])
{
    const FRBox box = face.get_box();
    // Half extents are shortened so that the candidates stay inside the box edges: a side of 10
    // gives 4.5, which leaves 0.5 free at each end.
    const double half[3] = {box.x_range().length() / 2.0 * kShrink,
                            box.y_range().length() / 2.0 * kShrink,
                            box.z_range().length() / 2.0 * kShrink};
    int flat = -1;
    if (IsFlat(half[0]))
        flat = 0;
    else if (IsFlat(half[1]))
        flat = 1;
    // Tested on its own, so a flat z wins over a flat x or y.
    if (IsFlat(half[2]))
        flat = 2;

    std::array<FRPosition, kMaxSamples> candidates;
    if (flat >= 0)
    {
        // The two axes that span the box's plane: x flat gives y and z, y flat gives x and z, z
        // flat gives x and y.
        const int a = flat == 0 ? 1 : 0;
        const int b = flat == 2 ? 1 : 2;
        const double offsets[kMaxSamples][2] = {{1, 1},  {1, -1}, {-1, 1}, {-1, -1},
                                                {-1, 0}, {1, 0},  {0, -1}, {0, 1}};
        const FRPosition mid = box.mid();
        for (int i = 0; i < kMaxSamples; ++i)
        {
            double coords[3] = {mid.x(), mid.y(), mid.z()};
            coords[a] += offsets[i][0] * half[a];
            coords[b] += offsets[i][1] * half[b];
            candidates[i] = FRPosition(coords);
        }
    }

    std::vector<FRPosition> samples;
    for (const FRPosition& candidate : candidates)
    {
        // A candidate can miss the face where it is trimmed or has a hole, so it is pulled onto
        // it; candidates that land on the same point are kept once.
        const FRPosition nearest = face.GetClosestPointOn(candidate);
        bool seen = false;
        for (const FRPosition& sample : samples)
            seen = seen || sample == nearest;
        if (!seen)
            samples.push_back(nearest);
        if (samples.size() == kMaxSamples)
            break;
    }

    // Moves against the given direction and scales with its length: a unit vector shifts by 0.001,
    // one of length 2 by 0.002.
    const FRVector shift = -FRVector(offsetDirection) * kSampleOffset;
    std::vector<double> points;
    points.reserve(3 * samples.size());
    for (const FRPosition& sample : samples)
    {
        const FRPosition moved = sample + shift;
        points.insert(points.end(), {moved.x(), moved.y(), moved.z()});
    }
    return points;
}
