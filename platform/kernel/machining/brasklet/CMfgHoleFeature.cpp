/*
 * Keeps a hole's radius, depth and support faces in the object itself and puts the rest in a
 * details block, made only when some value differs from its default. Both the constructor and
 * SetRecognition may create the block through details(). A null block therefore reads as a plain
 * hole, and the getters test for it before they read.
 */
#include "CMfgHoleFeature.h"

#include <bit>
#include <cstdint>
#include <numbers>
#include <utility>

namespace
{
void Append(const FeatureFaces& from, FRFaceList& to)
{
    for (IFace* face : from)
        to.Add(face);
}

// Bit for bit, so that a negative zero is kept as given.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(const FRPosition& a, const FRPosition& b)
{
    return SameBits(a.x(), b.x()) && SameBits(a.y(), b.y()) && SameBits(a.z(), b.z());
}

// Whether the recognition found nothing beyond what a hole without details reads as: the
// defaults of CMfgHoleFeature::Recognition.
bool IsPlain(const CMfgHoleFeature::Recognition& recognition)
{
    // The support end faces are not tested, because they are stored outside the details and need
    // no block.
    return SameBits(recognition.wrapAngle, 2 * std::numbers::pi) &&
           SameBits(recognition.draftAngle, 0.0) &&
           recognition.surfaceType == MFG_HOLE_SURFACE_CYLINDER &&
           SameBits(recognition.position, FRPosition()) &&
           SameBits(recognition.start, FRPosition()) && SameBits(recognition.end, FRPosition()) &&
           recognition.endFaces1.size() == 0 && !recognition.shellFaces;
}
} // namespace

CMfgHoleFeature::CMfgHoleFeature(int type, FeatureFaces faces, const FRVector& axis,
                                 const Measures& measures)
    : CMfgFeature(type, std::move(faces), axis), m_radius(measures.radius), m_depth(measures.depth)
{
    // Radius 5 with 5 at both extents needs no block; 5 and 4 at the extents make one that holds
    // both.
    if (!SameBits(measures.radiusAtExtent1, m_radius) ||
        !SameBits(measures.radiusAtExtent2, m_radius))
    {
        details().radiusAtExtent1 = measures.radiusAtExtent1;
        details().radiusAtExtent2 = measures.radiusAtExtent2;
    }
    if (measures.cfl)
        details().cfl = true;
}

CMfgHoleFeature::~CMfgHoleFeature() = default;

CMfgHoleFeature::Details& CMfgHoleFeature::details()
{
    // The block starts from m_radius, so the radius must be set before the first call.
    if (!m_details)
        m_details = std::make_unique<Details>(m_radius);
    return *m_details;
}

void CMfgHoleFeature::SetRecognition(Recognition recognition)
{
    m_supportEndFaces1 = std::move(recognition.supportEndFaces1);
    m_supportEndFaces2 = std::move(recognition.supportEndFaces2);
    // A block that exists is written even with plain values, since it may hold those of an earlier
    // recognition. A hole with cfl set, for example, has had one since its construction.
    if (!m_details && IsPlain(recognition))
        return;
    Details& held = details();
    held.wrapAngle = recognition.wrapAngle;
    held.draftAngle = recognition.draftAngle;
    held.surfaceType = recognition.surfaceType;
    held.position = recognition.position;
    held.start = recognition.start;
    held.end = recognition.end;
    held.endFaces1 = std::move(recognition.endFaces1);
    held.hasShellFaces = recognition.shellFaces.has_value();
    // Without recorded shell faces the old list may stay, as GetShellFaces checks the flag first.
    if (held.hasShellFaces)
        held.shellFaces = std::move(*recognition.shellFaces);
}

void CMfgHoleFeature::GetPosition(double position[3]) const
{
    (m_details ? m_details->position : FRPosition()).get(position);
}

void CMfgHoleFeature::GetEndFaces1(FRFaceList& faces) const
{
    if (m_details)
        Append(m_details->endFaces1, faces);
}

void CMfgHoleFeature::GetSupportEndFaces1(FRFaceList& faces) const
{
    Append(m_supportEndFaces1, faces);
}

void CMfgHoleFeature::GetSupportEndFaces2(FRFaceList& faces) const
{
    Append(m_supportEndFaces2, faces);
}

void CMfgHoleFeature::GetShellFaces(FRFaceList& faces) const
{
    // A recorded but empty list adds nothing; only a missing one falls back to the hole's own
    // faces.
    if (m_details && m_details->hasShellFaces)
        Append(m_details->shellFaces, faces);
    else
        GetFaceList(faces);
}
