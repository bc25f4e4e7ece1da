/*
 * A feature that also holds a list of member objects, kept as plain pointers and handed out in
 * their stored order.
 */
#include "CMfgCflChain.h"

CMfgCflChain::CMfgCflChain(int type, FeatureFaces faces, const FRVector& axis,
                           std::vector<CMfgObject*> members)
    : CMfgFeature(type, std::move(faces), axis), m_members(std::move(members))
{
}

// Appends to the caller's list without emptying it first.
void CMfgCflChain::GetMfgCflFeatureList(CMfgList<CMfgObject*>& members) const
{
    for (CMfgObject* member : m_members)
        members.AddTail(member);
}
