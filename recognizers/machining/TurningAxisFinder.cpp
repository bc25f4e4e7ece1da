#include "TurningAxisFinder.h"

#include <FRResolution.h>
#include <FRTransf.h>
#include <MILFace.h>
#include <MODENT_LIST.h>
#include <MOD_COEDGE.h>
#include <MOD_EDGE.h>
#include <MOD_FACE.h>
#include <atlbase.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

namespace
{
// Every comparison of the finder uses the kernel's absolute resolution.
constexpr double kTolerance = FR_RESABS;
// Arcs must span more than 7.5 degrees to count, with pi taken as 3.14159265.
constexpr double kMinimumSpan = 0.13089969375;
constexpr double kFullTurn = 6.2831853;

// Two circles share an axis only when their normals, and the line between their
// centres, lie within acos(1 - kTolerance) (about 1.42e-3 radians) of each other's; bounded
// here with a margin.
constexpr double kMaxAxisAngle = 2e-3;

using Cell = std::array<long long, 3>;

struct CellHash
{
    size_t operator()(const Cell& cell) const
    {
        size_t hash = 0;
        for (long long coordinate : cell)
            hash = hash * 1000003u ^ std::hash<long long>()(coordinate);
        return hash;
    }
};

// The point of the circle's axis line nearest the origin, the same for either
// sense of the normal.
FRPosition FootPoint(const FRPosition& centre, const FRUnitVector& normal)
{
    return centre - normal * dot(centre - FRPosition(), normal);
}

Cell CellOf(const FRPosition& point, double size)
{
    return {static_cast<long long>(std::floor(point.x() / size)),
            static_cast<long long>(std::floor(point.y() / size)),
            static_cast<long long>(std::floor(point.z() / size))};
}

bool Near(double a, double b)
{
    return std::fabs(a - b) < kTolerance;
}

// The normals or directions are parallel, in either sense.
bool Aligned(const FRVector& a, const FRVector& b)
{
    return Near(std::fabs(dot(a, b)), 1.0);
}
} // namespace

TurningAxisFinder::TurningAxisFinder(MOD_BODY& body) : m_body(body)
{
    FindAxis();
}

int TurningAxisFinder::FindAxis()
{
    if (m_body.isNULL())
        return m_found;

    const std::vector<Circle> circles = CollectCircularEdges();
    const std::vector<size_t> best = LargestGroup(circles);
    if (!best.empty())
    {
        std::vector<Circle> axisCircles;
        axisCircles.reserve(best.size());
        for (size_t i : best)
            axisCircles.push_back(circles[i]);
        FromCircles(axisCircles);
        Orient();
        m_found = 1;
    }
    else if (FromRevolvedFaces())
    {
        Orient();
        m_found = 1;
    }
    return m_found;
}

// Circular edges whose circle lies on the axis of the surface of revolution
// that one of its faces carries.
std::vector<TurningAxisFinder::Circle> TurningAxisFinder::CollectCircularEdges() const
{
    std::vector<Circle> circles;
    MODENT_LIST edges;
    m_body.all_edges(edges);
    for (int i = 0; i < edges.count(); ++i)
    {
        const MOD_EDGE edge(edges[i]);
        const MOD_COEDGE coedge = edge.coedge();
        if (coedge.isNULL())
            continue;
        FRPosition centre;
        if (coedge.analytic_curve_type(centre) != MIL_CURVE_CIRCLE)
            continue;

        double t0 = 0.0;
        double t1 = 0.0;
        FRPosition start;
        FRPosition end;
        if (!coedge.start_end_params_pos(t0, t1, start, end))
            continue;
        const FRPosition quarter = coedge.param_pos(t0 + (t1 - t0) / 4);
        const FRUnitVector w =
            ((start - centre).normalize() * (quarter - centre).normalize()).normalize();

        MILSurfaceType kind = MIL_SURF_NONE;
        FRPosition axisPoint;
        FRUnitVector axisDirection;
        bool surfaceFound =
            MILFace(coedge.face()).GetSimplifiedSurfParams(kind, axisPoint, axisDirection);
        if (!surfaceFound)
        {
            const MOD_FACE partner = coedge.partner_face();
            surfaceFound = !partner.isNULL() &&
                           MILFace(partner).GetSimplifiedSurfParams(kind, axisPoint, axisDirection);
        }
        if (!surfaceFound)
            continue;
        if (!axisDirection.is_zero() && kind != MIL_SURF_SPHERE &&
            !AxisOnLine(w, centre, axisDirection, axisPoint))
            continue;

        // The curve shares the geometry the coedge read.
        const MOD_CURVE curve = coedge.curve();
        Circle circle;
        if (!curve.getCircleParams(circle.centre, circle.normal, circle.radius))
            continue;
        circle.normal = circle.normal.normalize();
        circle.span = ArcAngle(curve);
        circles.push_back(circle);
    }
    return circles;
}

// Each circle not yet grouped seeds a group of the later circles that join it,
// in order; the largest group wins, the earliest on a tie. A circle can only
// join a seed whose axis line nearly coincides with its own: the foot points of
// the two lines then lie within 3 * MaxAxisAngle times the largest distance of a
// centre from the origin of each other (plus kTolerance for coinciding centres). With
// cells of that size, only the seed's cell and its neighbours hold candidates,
// so a body with many separate axes is not compared pair by pair.
std::vector<size_t> TurningAxisFinder::LargestGroup(const std::vector<Circle>& circles)
{
    double reach = 0.0;
    for (const Circle& circle : circles)
        reach = std::max(reach, (circle.centre - FRPosition()).len());
    const double cellSize = 3.0 * kMaxAxisAngle * reach + 2.0 * kTolerance;

    std::unordered_map<Cell, std::vector<size_t>, CellHash> buckets;
    std::vector<Cell> cells;
    cells.reserve(circles.size());
    for (size_t i = 0; i < circles.size(); ++i)
    {
        cells.push_back(CellOf(FootPoint(circles[i].centre, circles[i].normal), cellSize));
        buckets[cells.back()].push_back(i);
    }

    // Every circle before the seed is grouped already, so the rest all come after it.
    std::vector<bool> grouped(circles.size(), false);
    std::vector<size_t> best;
    std::vector<size_t> group;
    std::vector<size_t> nearby;
    for (size_t seed = 0; seed < circles.size(); ++seed)
    {
        if (grouped[seed])
            continue;
        grouped[seed] = true;
        nearby.clear();
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz)
                {
                    const Cell& own = cells[seed];
                    const auto bucket = buckets.find({own[0] + dx, own[1] + dy, own[2] + dz});
                    if (bucket == buckets.end())
                        continue;
                    std::erase_if(bucket->second, [&](size_t i) { return grouped[i]; });
                    nearby.insert(nearby.end(), bucket->second.begin(), bucket->second.end());
                }
        std::sort(nearby.begin(), nearby.end());

        group.assign(1, seed);
        for (size_t candidate : nearby)
        {
            if (JoinsGroup(circles[candidate], circles[seed], circles, group))
            {
                group.push_back(candidate);
                grouped[candidate] = true;
            }
        }
        if (group.size() > best.size())
            best = group;
    }
    return best;
}

bool TurningAxisFinder::JoinsGroup(const Circle& candidate, const Circle& seed,
                                   const std::vector<Circle>& circles,
                                   const std::vector<size_t>& group)
{
    if (!Aligned(candidate.normal, seed.normal))
        return false;
    const FRUnitVector h = (seed.centre - candidate.centre).normalize();
    if (!h.is_zero() && !Aligned(candidate.normal, h))
        return false;
    if (!(candidate.span > kMinimumSpan - kTolerance))
        return false;
    for (size_t i : group)
    {
        const Circle& member = circles[i];
        if (member.centre == candidate.centre &&
            Near(member.radius * 1000.0, candidate.radius * 1000.0))
            return false;
    }
    return true;
}

bool TurningAxisFinder::AxisOnLine(const FRUnitVector& w, const FRPosition& centre,
                                   const FRUnitVector& axisDirection, const FRPosition& axisPoint)
{
    if (!Aligned(axisDirection, w))
        return false;
    if (Aligned((axisPoint - centre).normalize(), w))
        return true;
    return axisPoint == centre;
}

// The span of a circular arc in radians; a closed circle, whose ends coincide,
// spans a full turn.
double TurningAxisFinder::ArcAngle(const MOD_CURVE& curve)
{
    FRPosition start;
    FRPosition end;
    FRPosition centre;
    FRUnitVector normal;
    double radius = 0.0;
    if (!curve.get_end_points(start, end) || !curve.getCircleParams(centre, normal, radius))
        return 0.0;
    if (start == end)
        return kFullTurn;

    const FRUnitVector a = (start - centre).normalize();
    const FRUnitVector b = (end - centre).normalize();
    double d = dot(a, b);
    if (d > 1.0 - kTolerance)
        d = 1.0;
    if (d < kTolerance - 1.0)
        d = -1.0;
    const double angle = std::acos(d);
    if (Near(d, -1.0) || Near(d, 1.0))
        return angle;
    if (dot((a * b).normalize(), normal.normalize()) < -kTolerance)
        return kFullTurn - angle;
    return angle;
}

// The axis of the group: the first circle's normal, from the centre lowest
// along it to the centre highest along it.
void TurningAxisFinder::FromCircles(const std::vector<Circle>& circles)
{
    m_direction = circles.front().normal.normalize();
    m_start = circles.front().centre;
    m_end = circles.front().centre;
    for (size_t i = 1; i < circles.size(); ++i)
    {
        const FRPosition& p = circles[i].centre;
        const FRVector fromStart = p - m_start;
        if (!fromStart.is_zero() && parallel(fromStart, m_direction) == -1)
            m_start = p;
        const FRVector fromEnd = p - m_end;
        if (!fromEnd.is_zero() && parallel(fromEnd, m_direction) == 1)
            m_end = p;
    }
}

// The axis of the surface of revolution with the largest extent among faces
// with exactly two outer loops; a later face wins a tie.
int TurningAxisFinder::FromRevolvedFaces()
{
    double best = 0.0;
    MODENT_LIST faces;
    m_body.all_faces(faces);
    for (int i = 0; i < faces.count(); ++i)
    {
        CComPtr<IFace> host;
        if (!faces[i] || FAILED(faces[i]->QueryInterface(&host)) || !host)
            continue;
        const MOD_FACE face(host);
        const MILFace mil(face);
        FRPosition a;
        FRPosition b;
        double u = 0.0;
        double v = 0.0;
        bool measured = false;
        switch (mil.GetSimplifiedSurfaceType2())
        {
        case MIL_SURF_CONE:
            measured = face.getConeParamsAxialExtents(a, b, u, v);
            break;
        case MIL_SURF_SPHERE:
            measured = face.getSphereParamsAxialExtents(m_direction, a, b, u, v);
            break;
        case MIL_SURF_TORUS:
            measured = face.getTorusParamsAxialExtents(a, b, u, v);
            break;
        case MIL_SURF_REVOLUTION:
            measured = mil.GetRevolveParamsAxialExtents(a, b, u, v);
            break;
        default:
            break;
        }
        if (!measured || face.num_external_loops() != 2)
            continue;
        const double f = u > v - kTolerance ? u : v;
        if (f > best - kTolerance)
        {
            best = f;
            m_direction = (a - b).normalize();
            m_start = a;
            m_end = b;
        }
    }
    return m_direction.is_zero() ? 0 : 1;
}

// Snaps an axis parallel to x, y or z onto the positive axis and makes the
// end lie ahead of the start along the direction.
void TurningAxisFinder::Orient()
{
    if (m_direction.is_zero())
        return;
    const FRUnitVector x(1.0, 0.0, 0.0);
    const FRUnitVector y(0.0, 1.0, 0.0);
    const FRUnitVector z(0.0, 0.0, 1.0);
    if (Aligned(m_direction, x))
    {
        m_direction = x;
        m_reference = y;
    }
    else if (Aligned(m_direction, y))
    {
        m_direction = y;
        m_reference = z;
    }
    else if (Aligned(m_direction, z))
    {
        m_direction = z;
        m_reference = x;
    }
    else
    {
        m_reference = get_transform_to_xy_plane(FRPosition(), m_direction).inverse().transform(x);
    }
    if (dot((m_end - m_start).normalize(), m_direction) < 1.0 - kTolerance)
        std::swap(m_start, m_end);
}
