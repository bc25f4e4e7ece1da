/*
 * A hole chain with measures added; the members arrive as a span, so the caller's array must
 * outlast this call.
 */
#include "CMfgCounterBoreHole.h"

CMfgCounterBoreHole::CMfgCounterBoreHole(int type, FeatureFaces faces, const FRVector& axis,
                                         std::span<CMfgObject* const> members,
                                         const Measures& measures)
    : CMfgHoleChain(type, std::move(faces), axis, members), m_measures(measures)
{
}
