// A part as a part file describes it: units and the topology and geometry of
// its bodies. Indexes of faces, loops, coedges and edges are local to their body.
#pragma once

#include "IndexList.h"
#include "IndexRange.h"
#include "PartMarkup.h"
#include "RecordIdTable.h"
#include "Vec3.h"

#include <VoPublished.h>
#include <vortell/JsonTape.h>
#include <vortell/VortellApi.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vortell
{
// Points closer than this are one point (metres).
constexpr double kLengthTolerance = 1e-6;

// Parameters of one analytic surface; which fields count depends on the kind
// (see the Get...Params calls of IFace).
struct Surface
{
    LONG kind = voSurfacePlane;
    Vec3 point;          // plane point, axis point, sphere or torus centre
    Vec3 axis;           // plane normal or axis direction, a unit vector
    double radius = 0.0; // cylinder, cone, sphere radius; torus major radius
    double halfAngle = 0.0;
    double minorRadius = 0.0;
};

// A line, or a circle (arc) that turns about its normal from its start point.
struct Curve
{
    LONG kind = voCurveLine;
    Vec3 start;
    Vec3 end;
    Vec3 centre;
    Vec3 normal; // unit
    Vec3 xAxis;  // unit, from the centre towards the start point
    double radius = 0.0;
    double endParam = 0.0; // line length, or circle span in radians

    Vec3 pointAt(double param) const;
    // Makes the circle an arc from start to end about its normal (both on the circle);
    // coinciding ends make it closed.
    void setArcEnds(const Vec3& arcStart, const Vec3& arcEnd);
};

// 8 bytes: a large body has several coedges a face.
struct Coedge
{
    int edge = 0;
    int loop : 31 = 0;
    bool reversed : 1 = false;
};

// 8 bytes: a large body has several loops a face. A loop's coedges follow one another in the
// coedge table, from its first up to the next loop's first (Body::loopCoedges).
struct Loop
{
    int face : 31 = 0;
    bool inner : 1 = false;
    int firstCoedge = 0;

    LONG kind() const { return inner ? voLoopInner : voLoopOuter; }
};

struct Face
{
    Surface surface;
    double area = 0.0;
    IndexList loops;
    IndexList edges; // distinct, in loop order
};

// At most two indexes, held in place: what an edge has of coedges and of faces. Indexes are
// never negative, so a free place holds -1 and the size is not kept.
class IndexPair
{
public:
    std::size_t size() const { return m_items[1] >= 0 ? 2 : m_items[0] >= 0 ? 1 : 0; }
    bool empty() const { return m_items[0] < 0; }
    int operator[](std::size_t i) const { return m_items[i]; }
    int front() const { return m_items[0]; }
    const int* begin() const { return m_items.data(); }
    const int* end() const { return m_items.data() + size(); }
    void push_back(int index)
    {
        if (index < 0)
            throw std::invalid_argument("a negative coedge or face index");
        if (m_items[1] >= 0)
            throw std::length_error("an edge has at most two coedges and two faces");
        m_items[m_items[0] >= 0 ? 1 : 0] = index;
    }

private:
    std::array<int, 2> m_items{-1, -1};
};

// A curve as a body's edge table holds it, which converts to and from Curve unchanged. What
// the reader works out for a curve the file does not give (a closed circle's x axis, end points
// and span, a line's span) is worked out again when asked for, not kept; anything else, as an
// arc's end points, is kept aside. 64 bytes: a large body has two edges a hole.
class VORTELL_API EdgeCurve
{
public:
    EdgeCurve() = default;
    // Throws std::invalid_argument for a circle without a radius.
    EdgeCurve(const Curve& curve);
    EdgeCurve(const EdgeCurve& other);
    EdgeCurve(EdgeCurve&&) noexcept = default;
    EdgeCurve& operator=(const EdgeCurve& other);
    EdgeCurve& operator=(EdgeCurve&&) noexcept = default;
    ~EdgeCurve();
    // A line from start to end, its span its length.
    static EdgeCurve StraightLine(const Vec3& start, const Vec3& end);
    // A full turn from the start point the reader picks when the file gives none.
    static EdgeCurve ClosedCircle(const Vec3& centre, const Vec3& normal, double radius);
    operator Curve() const;
    // The start and end points alone, which closing a loop asks of every edge it passes.
    std::array<Vec3, 2> ends() const;
    // Whether it ends where it starts, within kLengthTolerance: a circle without given ends
    // always does.
    bool isClosed() const;
    // Whether it is a circle without given ends: its centre, normal and radius tell all of it.
    bool isFullCircle() const { return !isLine() && !m_extent; }
    // A full circle's centre, unit normal and radius.
    const Vec3& centre() const { return m_first; }
    const Vec3& normal() const { return m_second; }
    double radius() const { return m_radius; }
    // A full circle's start point (and end point), given the x axis that the reader picks from
    // its normal: Curve(*this).xAxis, which every full circle of one normal shares.
    Vec3 fullCircleStart(const Vec3& xAxis) const;

private:
    // What a curve has that its shape does not tell.
    struct Extent
    {
        Vec3 start;
        Vec3 end;
        Vec3 xAxis;
        double endParam = 0.0;
    };

    EdgeCurve(const Vec3& first, const Vec3& second, double radius);
    bool isLine() const { return m_radius == 0.0; }
    // The curve as the reader makes it from the shape alone.
    Curve derived() const;

    // A line's start and end, or a circle's centre and normal.
    Vec3 m_first;
    Vec3 m_second;
    double m_radius = 0.0; // a circle's, never 0; a line has none
    // Null when the shape tells all.
    std::unique_ptr<const Extent> m_extent;
};

// 72 bytes. The faces an edge bounds are its coedges' (Body::edgeFaces).
struct Edge
{
    EdgeCurve curve;
    IndexPair coedges; // one or two
};

// What converting the body to sheet metal makes of it (IVoPartDoc::ConvertToSheetMetal).
struct SheetMetalConversion
{
    bool flattens = true;
    // The type names of the flattening's sub-features, one per bend.
    std::vector<std::wstring> bends;
};

struct Body
{
    LONG id = 0;
    // The ids of the edges and of the faces follow one another in table order.
    LONG firstEdgeId = 0;
    LONG firstFaceId = 0;
    std::vector<Face> faces;
    std::vector<Edge> edges;
    std::vector<Loop> loops;
    std::vector<Coedge> coedges;
    // Faces and edges share one namespace of ids.
    RecordIdTable recordIds;
    std::optional<StoredJson> recognition; // family name -> records; none when left out
    // None: the body cannot be converted to sheet metal.
    std::optional<SheetMetalConversion> sheetMetalConversion;

    LONG edgeId(int edge) const { return firstEdgeId + edge; }
    LONG faceId(int face) const { return firstFaceId + face; }
    // The faces of the edge's coedges, distinct, in coedge order.
    IndexPair edgeFaces(int edge) const;
    IndexRange loopCoedges(int loop) const
    {
        const auto next = static_cast<std::size_t>(loop) + 1;
        const int first = loops[static_cast<std::size_t>(loop)].firstCoedge;
        const int end =
            next < loops.size() ? loops[next].firstCoedge : static_cast<int>(coedges.size());
        return {first, end - first};
    }
};

// A face of one of the part's bodies.
struct FaceRef
{
    int body = 0;
    int face = 0;
    auto operator<=>(const FaceRef&) const = default;
};

// A part of many holes has many features of one type: they share its name.
using TypeName = std::shared_ptr<const std::wstring>;

// A feature of the part's feature tree, as the part file gives it.
struct FeatureRecord
{
    TypeName typeName;
    std::vector<FeatureRecord> subFeatures;
    std::vector<Dimension> dimensions = {};
    // The faces it made and changed, all in one body.
    int body = 0;
    IndexList madeFaces = {};
    IndexList changedFaces = {};
    // The size standard of a feature made from a hole definition.
    std::optional<LONG> holeStandard = {};
};

struct PartModel
{
    LONG lengthUnit = voLengthMillimetre;
    LONG angleUnit = voAngleDegrees;
    SHORT lengthDecimals = 2;
    SHORT angleDecimals = 2;
    std::vector<Body> bodies;
    std::vector<FeatureRecord> features; // the top level of the feature tree, first made first
    PartMarkup markup;
};
} // namespace vortell
