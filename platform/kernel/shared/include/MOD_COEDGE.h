// The modeller's view of a host coedge: one face's use of an edge.
#pragma once

#include "MOD_EDGE.h"
#include "MOD_FACE.h"

#include <VoPublished.h>
#include <atlbase.h>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MOD_COEDGE
{
public:
    // A null coedge.
    MOD_COEDGE() = default;
    explicit MOD_COEDGE(ICoedge* coedge);
    // The coedge when the host entity is one; a null coedge otherwise.
    explicit MOD_COEDGE(IUnknown* entity);

    bool isNULL() const { return !m_coedge; }
    // The host coedge, without a new reference.
    ICoedge* data() const { return m_coedge; }

    MOD_EDGE edge() const;
    // The face whose loop uses the edge here.
    MOD_FACE owner_face() const;
    // The face across the edge; a null face when the edge bounds one face only.
    MOD_FACE owner_face_partner() const;
    // How the boundary of the coedge's face, which must be planar, turns at the middle of
    // the edge: a MILConvexity code. angle receives the angle between the normals of the two
    // faces there, from 0 (tangent) to pi/2, and 0 without another face or readable geometry.
    int edge_mid_convexity(double& angle) const;

private:
    CComPtr<ICoedge> m_coedge;
};
} // namespace FR_KERNEL_FAMILY
