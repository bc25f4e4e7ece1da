/*
 * Describes a hole built from member features and answers for its ends, bottom and taper. The
 * members come with the constructor; SetRecognition then stores what was recognised and fills a
 * missing start or end from the first or last member. Bottom and taper values sit in an optional
 * details block, and their getters fall back to a drill point or to zero.
 */
#include "CMfgHoleChain.h"

#include "CMfgHoleFeature.h"

#include <cmath>
#include <numbers>

namespace
{
// A standard drill's point: 118 degrees.
constexpr double kDrillPointAngle = 118.0 * std::numbers::pi / 180.0;

// Where the axis enters the first member and leaves the last; the origin for a member that is
// no hole.
FRPosition FirstMemberStart(const OneInPlace<CMfgObject*>& members)
{
    const auto* first =
        members.empty() ? nullptr : dynamic_cast<const CMfgHoleFeature*>(members.front());
    return first ? first->GetFeatureLowerMaxExtent() : FRPosition();
}

FRPosition LastMemberEnd(const OneInPlace<CMfgObject*>& members)
{
    const auto* last =
        members.empty() ? nullptr : dynamic_cast<const CMfgHoleFeature*>(members.back());
    return last ? last->GetFeatureUpperMaxExtent() : FRPosition();
}
} // namespace

CMfgHoleChain::CMfgHoleChain(int type, FeatureFaces faces, const FRVector& axis,
                             std::span<CMfgObject* const> members)
    : CMfgFeature(type, std::move(faces), axis), m_members(members)
{
}

CMfgHoleChain::~CMfgHoleChain() = default;

void CMfgHoleChain::SetRecognition(Recognition recognition)
{
    m_endFaces2 = std::move(recognition.endFaces2);
    // The member's extent is read now, so the members need their own recognition before the chain
    // gets its.
    m_start = recognition.start ? *recognition.start : FirstMemberStart(m_members);
    m_end = recognition.end ? *recognition.end : LastMemberEnd(m_members);
    if (recognition.chainType == 0 && !recognition.bottomDepth && !recognition.bottomAngle &&
        !recognition.taperAngle)
    {
        // Nothing differs from the defaults, so a block left by an earlier call has to go too.
        m_details.reset();
        return;
    }
    m_details = std::make_unique<Details>(Details{recognition.chainType, recognition.bottomDepth,
                                                  recognition.bottomAngle, recognition.taperAngle});
}

void CMfgHoleChain::GetMfgHoleFeatureList(CMfgList<CMfgObject*>& members) const
{
    for (CMfgObject* member : m_members)
        members.AddTail(member);
}

void CMfgHoleChain::GetChainEndFaces2(FRFaceList& faces) const
{
    for (IFace* face : m_endFaces2)
        faces.Add(face);
}

double CMfgHoleChain::bottomDepth(double holeDiameter) const
{
    if (m_details && m_details->bottomDepth)
        return *m_details->bottomDepth;
    // The height of a cone with the drill's point angle over the hole's radius: a diameter of 10
    // gives 5 / tan(59 degrees), about 3.004.
    return holeDiameter / 2 / std::tan(kDrillPointAngle / 2);
}

double CMfgHoleChain::bottomAngle() const
{
    return m_details ? m_details->bottomAngle.value_or(kDrillPointAngle) : kDrillPointAngle;
}

double CMfgHoleChain::taperAngle() const
{
    return m_details ? m_details->taperAngle.value_or(0.0) : 0.0;
}
