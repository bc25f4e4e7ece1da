/*
 * Measures wall thickness by casting rays from sample points on planar faces into the bodies. Run
 * clears the old results, Measure fills one record per face from the host's ray hits, and Run then
 * derives the nominal thickness from the records. The lists, the thinnest-wall query and the rib
 * selection of the view manager read those records, so they give nothing before a successful run.
 * The sibling and lettering queries work on the geometry and the marks alone.
 */
#include "IMViewWallThickness.h"

#include <FRResolution.h>
#include <MILFace.h>
#include <MILSurface.h>
#include <MIL_MODELER.h>
#include <MODENT_LIST.h>
#include <MOD_COEDGE.h>
#include <MOD_LOOP.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

inline namespace FR_KERNEL_FAMILY
{
namespace
{
// Kernel lengths are in metres; settings and records are in millimetres.
constexpr double kMillimetresPerMetre = 1000.0;
// Millimetres per host length unit (VoLengthUnit; feet and inches are read as inches).
constexpr double kMillimetresPerUnit[] = {1.0,    10.0,   1000.0, 25.4,   304.8,  25.4,
                                          1.0e-7, 1.0e-6, 1.0e-3, 0.0254, 2.54e-5};

// A point of a face, where a ray is cast from, and how far it lies from the face's boundary.
struct Sample
{
    IMViewFaceMinMax* record;
    FRPosition point;
    FRUnitVector outward;
    double room;
};

double DistanceToSegment(const FRPosition& point, const FRPosition& a, const FRPosition& b)
{
    const FRVector along = b - a;
    const double length = along.len();
    // A segment without length would make the division below divide by zero.
    if (length < FR_KERN_RESABS)
        return point.distance(a);
    // Clamping keeps the nearest point on the segment. For a segment from (0, 0) to (4, 0) and the
    // point (7, 4), t is 28 / 16 = 1.75, clamped to 1, and the distance to (4, 0) is 5.
    const double t = std::clamp(dot(point - a, along) / (length * length), 0.0, 1.0);
    return point.distance(a + along * t);
}

double DistanceToBoundary(const FRPosition& point,
                          const std::vector<std::vector<FRPosition>>& loops)
{
    // Without any loop this value is returned, so the point counts as far from every boundary. The
    // modulo below closes each loop from its last point to its first.
    double nearest = std::numeric_limits<double>::max();
    for (const auto& loop : loops)
        for (std::size_t i = 0; i < loop.size(); ++i)
            nearest =
                std::min(nearest, DistanceToSegment(point, loop[i], loop[(i + 1) % loop.size()]));
    return nearest;
}

void Store(double to[3], const FRPosition& point)
{
    const FRPosition millimetres(point.x() * kMillimetresPerMetre, point.y() * kMillimetresPerMetre,
                                 point.z() * kMillimetresPerMetre);
    millimetres.get(to);
}

// The host's length unit of its active document in millimetres; 1 when it gives none.
double MillimetresPerDocumentUnit(IVortell* host)
{
    CComPtr<IModelDoc2> document;
    LONG unit = -1, decimals = 0;
    if (host == nullptr || host->GetActiveDocument(&document) != S_OK ||
        FAILED(document->GetLengthDisplay(&unit, &decimals)) || unit < 0 ||
        unit >= static_cast<LONG>(std::size(kMillimetresPerUnit)))
        return 1.0;
    return kMillimetresPerUnit[unit];
}
} // namespace

IMViewWallThickness::IMViewWallThickness(std::vector<CComPtr<IBody>> bodies, CComPtr<IVortell> host,
                                         IMViewFaceMarks marks)
    : m_bodies(std::move(bodies)), m_host(std::move(host)), m_marks(std::move(marks))
{
}

IMViewWallThickness::~IMViewWallThickness() = default;

int IMViewWallThickness::SegmentsPerTurn() const
{
    // Fewer than four pieces are never used: a setting of 2.4 rounds to 2 and gives 4.
    return std::max(4, static_cast<int>(std::lround(m_tessellation)));
}

bool IMViewWallThickness::Run(int method, double& nominal)
{
    // Resetting the flag first keeps IsRun false if this run fails. Clearing the records also ends
    // every record pointer handed out by an earlier GetMinList or GetMaxList.
    m_run = false;
    m_records.clear();
    m_byFace.clear();
    if (method != IMVIEW_NORMAL_RAYS || !Measure())
    {
        // Measure may have stored records before the host failed, so they are dropped again.
        m_records.clear();
        m_byFace.clear();
        return false;
    }

    // The thickness found over the largest area of the critical faces, to a hundredth of a
    // millimetre; the thinner of two found over equal areas.
    std::map<long, double> areas;
    // The key is the thinnest wall in hundredths: 1.996 and 2.004 both round to 200, so their
    // areas add up under 2.00 mm.
    for (const auto& record : m_records)
        if (record->IsMeasured() && !IsNonCriticalFace(record->face))
            areas[std::lround(record->minThickness * 100)] += MILFace(record->face).GetArea();
    double largest = 0.0;
    m_nominal = 0.0;
    // Keys come in ascending order and only a strictly larger area replaces the choice, which
    // settles ties for the thinner wall. If no critical face was measured, the nominal thickness
    // is 0 and the run still succeeds.
    for (const auto& [hundredths, area] : areas)
    {
        if (area > largest)
        {
            largest = area;
            m_nominal = hundredths / 100.0;
        }
    }
    m_run = true;
    nominal = m_nominal;
    return true;
}

bool IMViewWallThickness::Measure()
{
    const int segments = SegmentsPerTurn();
    std::vector<double> bases, directions;
    // The setting is a cell count for the whole grid, so its root is taken: 16 gives 4 points per
    // side, and 20 gives 5.
    const int pointsPerSide =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(std::max(m_tessellation, 1.0)))));
    std::vector<Sample> samples;
    for (IBody* body : m_bodies)
    {
        MODENT_LIST faces;
        MOD_BODY(body).all_faces(faces);
        for (int i = 0; i < faces.count(); ++i)
        {
            auto record = std::make_unique<IMViewFaceMinMax>();
            record->face = MOD_FACE(faces[i]);
            const MILFace face(record->face);
            FRPosition planePoint;
            FRUnitVector outward;
            // Other faces skip the sampling but still get a record, which stays unmeasured.
            if (MILSurface(record->face.geometry()).GetPlaneParams(planePoint, outward))
            {
                std::vector<std::vector<FRPosition>> loops;
                face.GetLoopPolygons(segments, loops);
                std::vector<FRPosition> points;
                face.GetInteriorPoints(pointsPerSide, segments, points);
                for (const FRPosition& point : points)
                {
                    const double room = DistanceToBoundary(point, loops);
                    if (room * kMillimetresPerMetre < m_minEdgeLength)
                        continue;
                    // Samples and rays are added in step, three numbers per ray in each array,
                    // because a hit names its ray by index. The record pointer stays good after
                    // the move below, as the record itself does not move.
                    samples.push_back({record.get(), point, outward, room});
                    for (int c = 0; c < 3; ++c)
                    {
                        bases.push_back(point[c]);
                        // The ray goes against the outward normal, into the body.
                        directions.push_back(-outward[c]);
                    }
                }
            }
            // The raw pointer must be taken before the record is moved into m_records.
            m_byFace.emplace(record->face, record.get());
            m_records.push_back(std::move(record));
        }
    }
    // Having nothing to cast is a success without measurements, and the host is not asked.
    if (samples.empty())
        return true;

    CComPtr<IModelDoc2> document;
    if (!m_host || m_host->GetActiveDocument(&document) != S_OK)
        return false;
    std::vector<IBody*> bodies(m_bodies.begin(), m_bodies.end());
    LONG hitCount = 0;
    // A ray starts on its own face: what it meets there is not the wall behind.
    const double start = 2 * MIL_MODELER::mil_modeler.length_tolerance();
    if (FAILED(document->CastRays(bodies.data(), static_cast<LONG>(bodies.size()), bases.data(),
                                  directions.data(), static_cast<LONG>(bases.size() / 3),
                                  voRayNearestHit, 0.0, start, &hitCount)))
        return false;
    // Each hit takes six numbers: the ray's index, the body's index, the face's index in that
    // body, and the three coordinates of the point.
    std::vector<double> hits(static_cast<std::size_t>(hitCount) * 6);
    if (hitCount > 0 && FAILED(document->GetRayHits(static_cast<LONG>(hits.size()), hits.data())))
        return false;

    // At the default 45 degrees the limit is about 0.707: a face turned by 30 degrees gives 0.866
    // and counts, one turned by 60 gives 0.5 and is skipped. The small margin lets a face exactly
    // at the limit pass.
    const double facing = std::cos(m_sharpAngleCutOff * std::numbers::pi / 180) - FR_KERN_RESABS;
    for (std::size_t h = 0; h < static_cast<std::size_t>(hitCount); ++h)
    {
        const double* hit = &hits[h * 6];
        const Sample& sample = samples[static_cast<std::size_t>(hit[0])];
        const FRPosition point(hit + 3);
        // This is in metres, like the room: a sample 1 mm from the boundary can measure walls up
        // to 2 mm.
        const double distance = sample.point.distance(point);
        // A wall as thick as this is not measured where the face does not reach half as far
        // around the point: there the ray runs along a wall, not across it.
        if (sample.room < distance / 2)
            continue;
        CComPtr<IFace> face;
        // The body index refers to the array given to CastRays, so its order must match.
        if (FAILED(bodies[static_cast<std::size_t>(hit[1])]->GetFace(static_cast<LONG>(hit[2]),
                                                                     &face)))
            continue;
        // A wall lies between faces that face each other.
        const MOD_FACE across(face.p);
        FRUnitVector normal;
        if (!MILSurface(across.geometry()).GetNormalLineAt(point, normal) ||
            std::abs(dot(normal, sample.outward)) < facing)
            continue;
        IMViewFaceMinMax& record = *sample.record;
        const double thickness = distance * kMillimetresPerMetre;
        // The two tests are independent because the first hit of a face has to set both the
        // minimum and the maximum.
        if (thickness < record.minThickness)
        {
            record.minThickness = thickness;
            Store(record.minPoints[0], sample.point);
            Store(record.minPoints[1], point);
            record.minOppositeFace = across;
        }
        if (thickness > record.maxThickness)
        {
            record.maxThickness = thickness;
            Store(record.maxPoints[0], sample.point);
            Store(record.maxPoints[1], point);
            record.maxOppositeFace = across;
        }
    }
    return true;
}

// Null for a face that was not part of the last successful run.
const IMViewFaceMinMax* IMViewWallThickness::RecordOf(const MOD_FACE& face) const
{
    const auto found = m_byFace.find(face);
    return found == m_byFace.end() ? nullptr : found->second;
}

void IMViewWallThickness::GetMinList(IMViewFaceList& faces) const
{
    // Entries already in the caller's map are kept. The records remain owned by the analysis and
    // last until the next Run.
    for (const auto& record : m_records)
        if (record->IsMeasured())
            faces.emplace(record->face, record.get());
}

void IMViewWallThickness::GetMaxList(IMViewFaceList& faces) const
{
    // One record carries both extremes, so the same list serves.
    GetMinList(faces);
}

void IMViewWallThickness::ValidateAndPopulateMinMaxList(int mode, const IMViewFaceList& faces,
                                                        IMViewSortedList& sorted) const
{
    // Any other mode leaves the sorted list untouched.
    if (mode != 0 && mode != 1)
        return;
    for (const auto& [face, record] : faces)
        if (record != nullptr && record->IsMeasured())
            sorted.emplace(mode == 1 ? record->minThickness : record->maxThickness, record);
}

void IMViewWallThickness::GetSiblingsMap(IMViewSiblingsMap& siblings) const
{
    for (IBody* body : m_bodies)
    {
        MODENT_LIST faces;
        MOD_BODY(body).all_faces(faces);
        for (int i = 0; i < faces.count(); ++i)
        {
            const MOD_FACE face(faces[i]);
            LONG loops = 0;
            if (FAILED(face.data()->GetLoopCount(&loops)))
                continue;
            for (LONG l = 0; l < loops; ++l)
            {
                CComPtr<ILoop> loop;
                if (FAILED(face.data()->GetLoop(l, &loop)))
                    continue;
                MODENT_LIST coedges;
                MOD_LOOP(loop).all_coedges(coedges);
                for (int c = 0; c < coedges.count(); ++c)
                {
                    // The partner is the face across the shared edge. A face can meet itself along
                    // an edge, hence the comparison, and emplace keeps the first sibling found.
                    const MOD_FACE other = MOD_COEDGE(coedges[c]).owner_face_partner();
                    if (!other.isNULL() && !(other == face) &&
                        MILSurface(face.geometry()).IsSameSurface(MILSurface(other.geometry())))
                        siblings.emplace(face, other);
                }
            }
        }
    }
}

bool IMViewWallThickness::IsNonCriticalFace(const MOD_FACE& face) const
{
    return m_marks.nonCritical.contains(face);
}

bool IMViewWallThickness::IsLetteredFace(const MOD_FACE& face, double limit) const
{
    if (!m_marks.lettering.contains(face))
        return false;
    // The extent is converted from metres to the document's unit: 0.002 m with a unit of 25.4 mm
    // gives about 0.079, which is below a limit of 0.1.
    const double width = MILFace(face).GetNarrowestExtent(SegmentsPerTurn()) *
                         kMillimetresPerMetre / MillimetresPerDocumentUnit(m_host);
    return width < limit;
}

bool IMViewWallThickness::IsValidArea(const MOD_FACE& face, double nominal) const
{
    // Square metres need the factor twice. With a nominal thickness of 2 and a minimum edge length
    // of 3, the face needs at least 6 square millimetres.
    const double area = MILFace(face).GetArea() * kMillimetresPerMetre * kMillimetresPerMetre;
    return area >= m_minFaceArea && area >= nominal * m_minEdgeLength;
}

bool IMViewWallThickness::GetThinnestWall(const std::vector<MOD_FACE>& faces,
                                          double& thickness) const
{
    bool found = false;
    for (const MOD_FACE& face : faces)
    {
        const IMViewFaceMinMax* record = RecordOf(face);
        if (record == nullptr || !record->IsMeasured())
            continue;
        // The first measured face overwrites whatever the caller passed in; later ones can only
        // lower it. If none was measured, thickness is left as it was.
        thickness = found ? std::min(thickness, record->minThickness) : record->minThickness;
        found = true;
    }
    return found;
}
} // namespace FR_KERNEL_FAMILY
