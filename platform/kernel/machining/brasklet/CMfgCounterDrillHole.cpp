/*
 * A hole chain with measures added; the member vector is taken by value and moved on to the base
 * class.
 */
#include "CMfgCounterDrillHole.h"

CMfgCounterDrillHole::CMfgCounterDrillHole(int type, FeatureFaces faces, const FRVector& axis,
                                           std::vector<CMfgObject*> members,
                                           const Measures& measures)
    : CMfgHoleChain(type, std::move(faces), axis, std::move(members)), m_measures(measures)
{
}
