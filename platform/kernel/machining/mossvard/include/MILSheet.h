// The planar sheet bodies that recognition makes for the profiles of milled features: one
// planar face bounded by loops of line and arc coedges. They are the kernel's own geometry,
// not entities of the host.
#pragma once

#include "FRBox.h"
#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"
#include "MOD_BODY.h"
#include "MossvardApi.h"

#include <VoPublished.h>
#include <atlbase.h>

#include <memory>
#include <vector>

class MILLoop;
class MILSheetFace;

// A line from start to end, or an arc about `normal` (right-hand rule) from start to end;
// an arc whose ends coincide is a full circle.
class MOSSVARD_API MILCurve
{
public:
    static MILCurve Line(const FRPosition& start, const FRPosition& end);
    static MILCurve Arc(const FRPosition& centre, const FRUnitVector& normal, double radius,
                        const FRPosition& start, const FRPosition& end);

    bool GetType(MILCurveType& type) const;
    // False unless the curve is an arc.
    bool GetCircleParams(FRPosition& centre, FRUnitVector& normal, double& radius) const;

    const FRPosition& start() const { return m_start; }
    const FRPosition& end() const { return m_end; }
    // The unit tangent along the curve's run at the point, which must lie on it.
    FRUnitVector tangentAt(const FRPosition& point) const;
    // The angle an arc spans, in (0, 2 pi]; 0 for a line.
    double span() const;
    // The point at the fraction (0 to 1) of the run.
    FRPosition pointAt(double fraction) const;
    // The curve's point nearest to p.
    FRPosition closestPoint(const FRPosition& p) const;
    // The box around the curve, with an arc's extremes.
    FRBox box() const;

private:
    MILCurve() = default;

    MILCurveType m_type = MIL_CURVE_LINE;
    FRPosition m_start, m_end, m_centre;
    FRUnitVector m_normal;
    double m_radius = 0.0;
};

// A loop's use of one curve; the loop's coedges form a ring.
class MOSSVARD_API MILCoEdge
{
public:
    MILCoEdge(MILCurve curve, CComPtr<IFace> face);

    const MILCurve& GetCurve() const { return m_curve; }
    // The unit tangents where the coedge starts and ends.
    FRUnitVector GetStartDir() const { return m_curve.tangentAt(m_curve.start()); }
    FRUnitVector GetEndDir() const { return m_curve.tangentAt(m_curve.end()); }
    const FRPosition& GetStartPos() const { return m_curve.start(); }
    const FRPosition& GetEndPos() const { return m_curve.end(); }
    // The coedge after this one in its loop; the first one after the last.
    const MILCoEdge* GetNext() const;
    const MILLoop* GetLoop() const { return m_loop; }
    // The face of the part that meets the profile along this coedge; null when the records
    // name none.
    IFace* GetPartFace() const { return m_face; }

private:
    friend class MILLoop;

    MILCurve m_curve;
    CComPtr<IFace> m_face;
    const MILLoop* m_loop = nullptr;
    std::size_t m_index = 0;
};

class MOSSVARD_API MILLoop
{
public:
    // The coedges must form a closed chain.
    MILLoop(bool external, std::vector<MILCoEdge> coedges);
    MILLoop(const MILLoop&) = delete;
    MILLoop& operator=(const MILLoop&) = delete;

    // 1 for an outer loop, 0 for an inner one (an island's or a hole's).
    int IsExternal() const { return m_external ? 1 : 0; }
    // A loop whose coedges are all shorter than the kernel's resolution.
    bool IsDegenerate() const;
    const MILCoEdge* GetFirstCoEdge() const { return m_coedges.data(); }
    int GetCoEdgeCount() const { return static_cast<int>(m_coedges.size()); }
    const MILCoEdge* GetCoEdge(int index) const { return &m_coedges[index]; }
    const MILSheetFace* GetFace() const { return m_face; }

private:
    friend class MILSheetFace;
    friend class MILCoEdge;

    bool m_external;
    std::vector<MILCoEdge> m_coedges;
    const MILSheetFace* m_face = nullptr;
};

class MOSSVARD_API MILSheetFace
{
public:
    MILSheetFace(const FRUnitVector& normal, std::vector<std::unique_ptr<MILLoop>> loops);
    MILSheetFace(const MILSheetFace&) = delete;
    MILSheetFace& operator=(const MILSheetFace&) = delete;

    // The plane's normal, the same at every point.
    FRUnitVector GetNormal(const FRPosition& /*at*/) const { return m_normal; }
    int GetLoopCount() const { return static_cast<int>(m_loops.size()); }
    const MILLoop* GetLoop(int index) const { return m_loops[index].get(); }
    // The box around the face's loops.
    FRBox get_box() const;
    // The face's point nearest to p: p's projection onto the plane when the loops enclose it
    // (inner loops cut holes), else the nearest point of the boundary.
    FRPosition GetClosestPointOn(const FRPosition& p) const;

private:
    bool encloses(const FRPosition& p) const;

    FRUnitVector m_normal;
    std::vector<std::unique_ptr<MILLoop>> m_loops;
};

// The kernel's reference to a sheet body: null, or a sheet with one face. Copies share the
// sheet.
class MOSSVARD_API FRBODYREF
{
public:
    FRBODYREF() = default;
    explicit FRBODYREF(std::shared_ptr<const MILSheetFace> face) : m_face(std::move(face)) {}

    bool isNULL() const { return m_face == nullptr; }
    // Null for a null reference.
    const MILSheetFace* GetFirstFace() const { return m_face.get(); }
    // The sheet as a body of the modeller; a null body for a null reference.
    MOD_BODY body() const { return m_face ? MOD_BODY(m_face) : MOD_BODY(); }

private:
    std::shared_ptr<const MILSheetFace> m_face;
};
