// The modeller's view of a host coedge: one face's use of an edge.
#pragma once

#include "FRPosition.h"
#include "MILTypes.h"
#include "MOD_CURVE.h"
#include "MOD_FACE.h"
#include "MossvardApi.h"

#include <VoPublished.h>
#include <atlbase.h>

// Parameters are those of the edge's curve, whichever way the coedge runs: for a circle
// the angle in radians about its normal, 0 at the edge's start point (a closed circle
// runs from 0 to 2 pi); for a line the distance from its start point.
class MOSSVARD_API MOD_COEDGE
{
public:
    // A null coedge.
    MOD_COEDGE();
    explicit MOD_COEDGE(ICoedge* coedge);
    MOD_COEDGE(const MOD_COEDGE& other);
    MOD_COEDGE& operator=(const MOD_COEDGE& other);
    ~MOD_COEDGE();

    bool isNULL() const { return m_coedge == nullptr; }
    // The host coedge, without a new reference.
    ICoedge* coedge() const { return m_coedge; }

    // The kind of the edge's curve; for a circle `centre` receives its centre.
    MILCurveType analytic_curve_type(FRPosition& centre) const;
    // False for a null coedge.
    bool start_end_params_pos(double& t0, double& t1, FRPosition& start, FRPosition& end) const;
    // The point at parameter t; the origin for a null coedge.
    FRPosition param_pos(double t) const;

    MOD_CURVE curve() const;
    // The face whose loop uses the edge here.
    MOD_FACE face() const;
    // The face of the edge's other use; a null face when the edge has one use.
    MOD_FACE partner_face() const;
    // The host edge, with a new reference; null for a null coedge.
    CComPtr<IEdge> edge() const;
    // How the coedge's face and the partner face meet at the middle of the edge: a
    // mil_ed_convexity code. Tangent faces are smooth. Otherwise at least one of the faces
    // must be a plane: the other face's boundary lies behind that plane (convex) or in front
    // of it (concave), judged by its boundary point farthest from the plane.
    int edge_mid_convexity() const;

private:
    // The curve of the coedge's edge, found on first use; its geometry is read once and
    // shared with the curves that curve() hands out.
    const MOD_CURVE& edgeCurve() const;

    ICoedge* m_coedge = nullptr;
    mutable MOD_CURVE m_curve;
};
