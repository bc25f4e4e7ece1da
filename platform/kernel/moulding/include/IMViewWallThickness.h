// The wall-thickness analysis of the moulding view module: for every planar face of the bodies
// the thinnest and the thickest wall behind it, and the nominal wall thickness of the part.
// From points spread over each face on a grid, rays are cast straight into the body (the
// host's ray query); the wall at a point is the distance to where its ray first leaves the
// body, through a face that faces back. A wall is measured only where the face reaches at
// least half the wall's thickness around the point, so that a ray that runs along a wall (at
// the end of a floor, under a rim) measures nothing. Thicknesses and points are in
// millimetres.
#pragma once

#include <KernelApi.h>
#include <MOD_FACE.h>

#include <VoPublished.h>
#include <atlbase.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

inline namespace FR_KERNEL_FAMILY
{
// What the analysis found for one face.
struct FR_KERNEL_API IMViewFaceMinMax
{
    double minThickness = 1e9;
    double maxThickness = -1e9;
    // Where the thinnest and the thickest wall were measured: from the face, to the face across.
    double minPoints[2][3] = {};
    double maxPoints[2][3] = {};
    MOD_FACE minOppositeFace;
    MOD_FACE maxOppositeFace;
    MOD_FACE face;

    // Whether a wall was measured behind the face.
    bool IsMeasured() const { return minThickness <= maxThickness; }
};

// The faces with their records, in the kernel's face order.
using IMViewFaceList = std::map<MOD_FACE, IMViewFaceMinMax*>;
// Records by a thickness, thinnest first.
using IMViewSortedList = std::multimap<double, IMViewFaceMinMax*>;
using IMViewSiblingsMap = std::map<MOD_FACE, MOD_FACE>;

enum IMViewThicknessMethod
{
    // Rays along the faces' normals; the nominal thickness is the one found over the largest
    // area. The only method of the stand-in.
    IMVIEW_NORMAL_RAYS = 2,
};

// What the part file says of the faces (see docs/part-file.md).
struct IMViewFaceMarks
{
    std::set<MOD_FACE> nonCritical;
    std::set<MOD_FACE> lettering;
};

class FR_KERNEL_API IMViewWallThickness
{
public:
    // Measures the bodies' faces; rays are cast through the host's active document.
    IMViewWallThickness(std::vector<CComPtr<IBody>> bodies, CComPtr<IVortell> host,
                        IMViewFaceMarks marks);
    ~IMViewWallThickness();
    IMViewWallThickness(const IMViewWallThickness&) = delete;
    IMViewWallThickness& operator=(const IMViewWallThickness&) = delete;

    // Points nearer a face's boundary than this are not measured (millimetres).
    void SetMinEdgeLength(double length) { m_minEdgeLength = length; }
    // Faces smaller than this are too small to judge (square millimetres; IsValidArea).
    void SetMinFaceArea(double area) { m_minFaceArea = area; }
    // How far the face a ray leaves through may turn from facing the face it was cast from
    // (degrees); a ray that leaves through a face turned further measures no wall.
    void SetSharpAngleCutOff(double degrees) { m_sharpAngleCutOff = degrees; }
    // Arcs are cut into this many pieces per turn, and each face is measured at the points of
    // a grid of about this many cells over it.
    void Tessellate(double quality) { m_tessellation = quality; }

    // Measures every face and gives the nominal thickness (millimetres). False, measuring
    // nothing and leaving nominal as it was, for a method other than IMVIEW_NORMAL_RAYS or
    // when the host cannot cast rays at the bodies.
    bool Run(int method, double& nominal);
    bool IsRun() const { return m_run; }
    double GetNominalThickness() const { return m_nominal; }

    // The measured faces with their records: the thinnest walls (minimum list) and the thickest
    // (maximum list); the same faces in both.
    void GetMinList(IMViewFaceList& faces) const;
    void GetMaxList(IMViewFaceList& faces) const;
    // The records of the list by their minimum (mode 1) or maximum (mode 0) thickness; records
    // that measured nothing are left out.
    void ValidateAndPopulateMinMaxList(int mode, const IMViewFaceList& faces,
                                       IMViewSortedList& sorted) const;
    // Faces split from one surface: each face that shares an edge with a face of the same
    // surface, with that face (the first one found).
    void GetSiblingsMap(IMViewSiblingsMap& siblings) const;

    // Faces the part file marks as not critical to the wall thickness.
    bool IsNonCriticalFace(const MOD_FACE& face) const;
    // A face the part file marks as lettering whose narrowest extent is below the limit, given
    // in the host document's length unit.
    bool IsLetteredFace(const MOD_FACE& face, double limit) const;
    // Whether the face is large enough to judge: at least the minimum face area and at least
    // the nominal thickness (millimetres) times the minimum edge length.
    bool IsValidArea(const MOD_FACE& face, double nominal) const;

    // The smallest minimum thickness measured on any of the faces; none when none was.
    bool GetThinnestWall(const std::vector<MOD_FACE>& faces, double& thickness) const;

private:
    // Casts the rays and keeps what they measured; false when the host cannot cast them.
    bool Measure();
    int SegmentsPerTurn() const;
    const IMViewFaceMinMax* RecordOf(const MOD_FACE& face) const;

    std::vector<CComPtr<IBody>> m_bodies;
    CComPtr<IVortell> m_host;
    IMViewFaceMarks m_marks;
    double m_minEdgeLength = 0.0;
    double m_minFaceArea = 0.0;
    double m_sharpAngleCutOff = 45.0;
    double m_tessellation = 16.0;
    bool m_run = false;
    double m_nominal = 0.0;
    std::vector<std::unique_ptr<IMViewFaceMinMax>> m_records;
    std::map<MOD_FACE, IMViewFaceMinMax*> m_byFace;
};
} // namespace FR_KERNEL_FAMILY
