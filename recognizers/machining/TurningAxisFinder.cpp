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
#include <limits>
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

bool Near(double a, double b)
{
    return std::fabs(a - b) < kTolerance;
}

// The normals or directions are parallel, in either sense.
bool Aligned(const FRVector& a, const FRVector& b)
{
    return Near(std::fabs(dot(a, b)), 1.0);
}

using Vec = std::array<double, 3>;

Vec ToVec(const FRVector& v)
{
    return {v.x(), v.y(), v.z()};
}

Vec ToVec(const FRPosition& p)
{
    return {p.x(), p.y(), p.z()};
}

double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

bool IsFinite(const Vec& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// A grid coordinate; values beyond the grid share its outermost cells, which only adds
// candidates.
long long GridIndex(double value, double size)
{
    constexpr double kLimit = 1e18;
    const double index = std::floor(value / size);
    return std::isnan(index) ? 0 : static_cast<long long>(std::clamp(index, -kLimit, kLimit));
}

// Where the circles that may join a seed are looked for. A circle is filed under the cell of
// its normal and under that of the opposite normal, in cells of kMaxAxisAngle, so that the
// circles parallel to a seed in either sense lie in the cells around the seed's normal.
// Within a direction cell, circles are filed by their position across the cell's
// direction: a circle joins a seed only if the line between their centres strays from the
// direction by less than kSlope times their distance along it, so the cells across are as
// wide as the circles' spread along the direction allows. A plate's holes then each get a
// cell of their own however large the plate is, and the circles of a shaft share one.
class CandidateIndex
{
public:
    explicit CandidateIndex(const std::vector<TurningAxisFinder::Circle>& circles);

    // The circles not yet grouped that may join the seed, in order.
    void Collect(size_t seed, const std::vector<bool>& grouped, std::vector<size_t>& nearby);

private:
    // The angle of a direction cell's normals to its first one stays below
    // sqrt(3) * kMaxAxisAngle: with the join angle, the line between two centres strays
    // from the cell's direction by less than 5e-3 radians; bounded with a margin.
    static constexpr double kSlope = 6e-3;

    struct DirectionCell
    {
        Vec direction{};
        Vec across1{};
        Vec across2{};
        double lowest = 0.0;
        double highest = 0.0;
        double width = 0.0;
        std::vector<size_t> members;
        bool neighboursKnown = false;
        std::vector<size_t> neighbours;
    };

    struct AcrossKey
    {
        size_t cell;
        long long first;
        long long second;
        bool operator==(const AcrossKey&) const = default;
    };

    struct AcrossKeyHash
    {
        size_t operator()(const AcrossKey& key) const
        {
            return (key.cell * 1000003u ^ std::hash<long long>()(key.first)) * 1000003u ^
                   std::hash<long long>()(key.second);
        }
    };

    static Cell DirectionCellOf(const Vec& normal);
    size_t FileDirection(const Vec& normal, size_t circle);
    const std::vector<size_t>& NeighboursOf(size_t cell);
    AcrossKey KeyIn(size_t cell, const Vec& centre) const;
    void CollectIn(size_t cell, const Vec& centre, const std::vector<bool>& grouped,
                   std::vector<size_t>& nearby);

    std::vector<Vec> m_centres;
    std::vector<size_t> m_ownCell;
    std::vector<DirectionCell> m_cells;
    std::unordered_map<Cell, size_t, CellHash> m_cellOf;
    std::unordered_map<AcrossKey, std::vector<size_t>, AcrossKeyHash> m_across;
    double m_margin = 0.0;
};

constexpr size_t kNoCell = static_cast<size_t>(-1);

CandidateIndex::CandidateIndex(const std::vector<TurningAxisFinder::Circle>& circles)
{
    m_centres.reserve(circles.size());
    m_ownCell.assign(circles.size(), kNoCell);
    double reach = 0.0;
    std::vector<std::array<size_t, 2>> filed(circles.size(), {kNoCell, kNoCell});
    for (size_t i = 0; i < circles.size(); ++i)
    {
        const Vec centre = ToVec(circles[i].centre);
        const Vec normal = ToVec(circles[i].normal);
        m_centres.push_back(centre);
        // A circle without a usable normal or centre joins no seed and takes no candidate.
        if (!IsFinite(centre) || !IsFinite(normal) || circles[i].normal.is_zero())
            continue;
        for (double coordinate : centre)
            reach = std::max(reach, std::fabs(coordinate));
        filed[i][0] = FileDirection(normal, i);
        filed[i][1] = FileDirection({-normal[0], -normal[1], -normal[2]}, i);
        m_ownCell[i] = filed[i][0];
    }
    // Coinciding centres join without a line between them; rounding grows with the size.
    m_margin = 4.0 * kTolerance + 1e-12 * reach;
    for (DirectionCell& cell : m_cells)
    {
        cell.lowest = std::numeric_limits<double>::infinity();
        cell.highest = -std::numeric_limits<double>::infinity();
        for (size_t i : cell.members)
        {
            const double along = Dot(m_centres[i], cell.direction);
            cell.lowest = std::min(cell.lowest, along);
            cell.highest = std::max(cell.highest, along);
        }
        cell.width = (cell.highest - cell.lowest) * kSlope + m_margin;
    }
    for (size_t i = 0; i < circles.size(); ++i)
        for (size_t cell : filed[i])
            if (cell != kNoCell)
                m_across[KeyIn(cell, m_centres[i])].push_back(i);
}

Cell CandidateIndex::DirectionCellOf(const Vec& normal)
{
    return {GridIndex(normal[0], kMaxAxisAngle), GridIndex(normal[1], kMaxAxisAngle),
            GridIndex(normal[2], kMaxAxisAngle)};
}

size_t CandidateIndex::FileDirection(const Vec& normal, size_t circle)
{
    const auto [found, added] = m_cellOf.try_emplace(DirectionCellOf(normal), m_cells.size());
    if (added)
    {
        DirectionCell cell;
        cell.direction = normal;
        // Two directions square to it and to each other.
        const Vec axis = std::fabs(normal[0]) < 0.6 ? Vec{1, 0, 0} : Vec{0, 1, 0};
        Vec first = {normal[1] * axis[2] - normal[2] * axis[1],
                     normal[2] * axis[0] - normal[0] * axis[2],
                     normal[0] * axis[1] - normal[1] * axis[0]};
        const double length = std::sqrt(Dot(first, first));
        for (double& coordinate : first)
            coordinate /= length;
        cell.across1 = first;
        cell.across2 = {normal[1] * first[2] - normal[2] * first[1],
                        normal[2] * first[0] - normal[0] * first[2],
                        normal[0] * first[1] - normal[1] * first[0]};
        m_cells.push_back(std::move(cell));
    }
    m_cells[found->second].members.push_back(circle);
    return found->second;
}

const std::vector<size_t>& CandidateIndex::NeighboursOf(size_t cell)
{
    DirectionCell& own = m_cells[cell];
    if (!own.neighboursKnown)
    {
        const Cell centre = DirectionCellOf(own.direction);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz)
                {
                    const auto found =
                        m_cellOf.find({centre[0] + dx, centre[1] + dy, centre[2] + dz});
                    if (found != m_cellOf.end())
                        own.neighbours.push_back(found->second);
                }
        own.neighboursKnown = true;
    }
    return own.neighbours;
}

CandidateIndex::AcrossKey CandidateIndex::KeyIn(size_t cell, const Vec& centre) const
{
    const DirectionCell& direction = m_cells[cell];
    return {cell, GridIndex(Dot(centre, direction.across1), direction.width),
            GridIndex(Dot(centre, direction.across2), direction.width)};
}

void CandidateIndex::Collect(size_t seed, const std::vector<bool>& grouped,
                             std::vector<size_t>& nearby)
{
    nearby.clear();
    if (m_ownCell[seed] == kNoCell)
        return;
    for (size_t cell : NeighboursOf(m_ownCell[seed]))
        CollectIn(cell, m_centres[seed], grouped, nearby);
    if (!std::is_sorted(nearby.begin(), nearby.end()))
        std::sort(nearby.begin(), nearby.end());
}

void CandidateIndex::CollectIn(size_t cell, const Vec& centre, const std::vector<bool>& grouped,
                               std::vector<size_t>& nearby)
{
    DirectionCell& direction = m_cells[cell];
    const double along = Dot(centre, direction.direction);
    const double apart =
        std::max(std::fabs(along - direction.lowest), std::fabs(along - direction.highest));
    const double across = apart * kSlope + m_margin;
    const double steps = std::ceil(across / direction.width);
    // A seed far from the cell's circles along its direction reads them all.
    if (!(steps < 64.0) ||
        (2 * steps + 1) * (2 * steps + 1) >= static_cast<double>(direction.members.size()))
    {
        for (size_t i : direction.members)
            if (!grouped[i])
                nearby.push_back(i);
        return;
    }
    const long long reach = static_cast<long long>(steps);
    const AcrossKey own = KeyIn(cell, centre);
    for (long long d1 = -reach; d1 <= reach; ++d1)
        for (long long d2 = -reach; d2 <= reach; ++d2)
        {
            const auto bucket = m_across.find({cell, own.first + d1, own.second + d2});
            if (bucket == m_across.end())
                continue;
            std::erase_if(bucket->second, [&](size_t i) { return grouped[i]; });
            nearby.insert(nearby.end(), bucket->second.begin(), bucket->second.end());
        }
}

// The circles of a group so far, to find a repeated circle (the same centre and radius)
// without comparing with each member: beyond a few members they are filed by their
// distance along the seed's normal and their radius.
class GroupMembers
{
public:
    void Start(const TurningAxisFinder::Circle& seed)
    {
        m_normal = ToVec(seed.normal);
        m_members.assign(1, &seed);
        m_filed.clear();
    }

    bool Repeats(const TurningAxisFinder::Circle& candidate) const
    {
        if (m_members.size() <= kFew)
        {
            for (const TurningAxisFinder::Circle* member : m_members)
                if (IsRepeat(*member, candidate))
                    return true;
            return false;
        }
        const Key key = KeyOf(candidate);
        for (long long da = -1; da <= 1; ++da)
            for (long long dr = -1; dr <= 1; ++dr)
            {
                const auto bucket = m_filed.find({key[0] + da, key[1] + dr});
                if (bucket == m_filed.end())
                    continue;
                for (const TurningAxisFinder::Circle* member : bucket->second)
                    if (IsRepeat(*member, candidate))
                        return true;
            }
        return false;
    }

    void Add(const TurningAxisFinder::Circle& member)
    {
        m_members.push_back(&member);
        if (m_members.size() == kFew + 1)
        {
            for (const TurningAxisFinder::Circle* filed : m_members)
                m_filed[KeyOf(*filed)].push_back(filed);
        }
        else if (m_members.size() > kFew + 1)
        {
            m_filed[KeyOf(member)].push_back(&member);
        }
    }

private:
    static constexpr size_t kFew = 8;

    using Key = std::array<long long, 2>;

    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            return std::hash<long long>()(key[0]) * 1000003u ^ std::hash<long long>()(key[1]);
        }
    };

    static bool IsRepeat(const TurningAxisFinder::Circle& member,
                         const TurningAxisFinder::Circle& candidate)
    {
        return member.centre == candidate.centre &&
               Near(member.radius * 1000.0, candidate.radius * 1000.0);
    }

    // Repeats lie less than kTolerance apart and their radii less than kTolerance / 1000:
    // within one cell of twice that size of each other. A coordinate that is not finite
    // repeats nothing, wherever it is filed.
    Key KeyOf(const TurningAxisFinder::Circle& circle) const
    {
        const double along = Dot(ToVec(circle.centre), m_normal);
        return {std::isfinite(along) ? GridIndex(along, 2.0 * kTolerance) : 0,
                std::isfinite(circle.radius) ? GridIndex(circle.radius, 2e-3 * kTolerance) : 0};
    }

    Vec m_normal{};
    std::vector<const TurningAxisFinder::Circle*> m_members;
    std::unordered_map<Key, std::vector<const TurningAxisFinder::Circle*>, KeyHash> m_filed;
};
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
// in order; the largest group wins, the earliest on a tie.
std::vector<size_t> TurningAxisFinder::LargestGroup(const std::vector<Circle>& circles)
{
    CandidateIndex index(circles);
    GroupMembers members;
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
        index.Collect(seed, grouped, nearby);
        group.assign(1, seed);
        members.Start(circles[seed]);
        for (size_t candidate : nearby)
        {
            if (JoinsSeed(circles[candidate], circles[seed]) &&
                !members.Repeats(circles[candidate]))
            {
                group.push_back(candidate);
                members.Add(circles[candidate]);
                grouped[candidate] = true;
            }
        }
        if (group.size() > best.size())
            best = group;
    }
    return best;
}

bool TurningAxisFinder::JoinsSeed(const Circle& candidate, const Circle& seed)
{
    if (!Aligned(candidate.normal, seed.normal))
        return false;
    const FRUnitVector h = (seed.centre - candidate.centre).normalize();
    if (!h.is_zero() && !Aligned(candidate.normal, h))
        return false;
    return candidate.span > kMinimumSpan - kTolerance;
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
