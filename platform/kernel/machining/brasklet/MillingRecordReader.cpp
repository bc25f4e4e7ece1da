/*
 * Turns the record of a milled feature into a CMfgMillingFeature made through batch.owned, and a
 * fillet's record into plain recognition data. readMilling gathers codes, measures, faces,
 * profiles and nested features into one Recognition and moves it into the feature at the end.
 * Faces and nested features come from the MachiningRecordReader held by reference, which must
 * outlive this reader. A profile becomes a sheet face only after its edges are shown to be flat,
 * joined and closed. An absent optional member takes a default, while a malformed one ends the
 * read with a fault.
 */
#include "MillingRecordReader.h"

#include "FRResolution.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using Record = vortell::TapeValue;

namespace
{
using vortell::CheckMembers;
using vortell::Direction;
using vortell::FailAt;
using vortell::NonNegative;
using vortell::Number;
using vortell::Optional;
using vortell::OptionalArray;
using vortell::Required;
using vortell::RequiredArray;
using vortell::Vector;

// Points closer than this are the same point, as the host reads its part files.
constexpr double kPointTolerance = 1e-6;

// These are the names readMilling looks up, so a member newly read there belongs in this list too.
const std::string_view kMillingMembers[] = {
    "volumeType",         "endType",        "maxDepth",      "draftAngle",  "extrude",
    "openSlotWithIsland", "topProfile",     "bottomProfile", "shellFaces",  "virtualShellFaces",
    "endFaces",           "topFillets",     "bottomFillets", "sideFillets", "islands",
    "children",           "interpretations"};
const std::string_view kFilletMembers[] = {"geomType", "angleType", "parameters"};

// An absent member gives the fallback; a present one is never replaced by it, only accepted or
// refused. The range is tested on the 64-bit value, so the narrowing cast at the end cannot change
// it: 2147483648 is refused instead of wrapping to a negative code.
int OptionalCode(const Record& node, const RecordPlace& place, std::string_view name, int fallback)
{
    const auto value = Optional(node, name);
    if (!value)
        return fallback;
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > std::numeric_limits<int>::max())
        FailAt(place.member(name), "must be a kernel code (a whole number from 0)");
    return static_cast<int>(value->get<std::int64_t>());
}

bool OptionalFlag(const Record& node, const RecordPlace& place, std::string_view name,
                  bool fallback)
{
    const auto value = Optional(node, name);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        FailAt(place.member(name), "must be true or false");
    return value->get<bool>();
}

FRPosition ReadPoint(const Record& node, const RecordPlace& place, std::string_view name)
{
    const auto [x, y, z] = Vector(Required(node, place, name), place.member(name));
    return {x, y, z};
}

FRUnitVector ReadDirection(const Record& node, const RecordPlace& place, std::string_view name)
{
    const auto [x, y, z] = Direction(Required(node, place, name), place.member(name));
    return {x, y, z};
}

std::string Apart(double distance)
{
    char text[64];
    // A distance too long for the buffer is cut at 63 characters and loses its closing bracket,
    // but does not overrun.
    std::snprintf(text, sizeof text, " (%f m apart)", distance);
    return text;
}
} // namespace

// The span views an array that lives as long as the program, so a caller may keep it.
std::span<const std::string_view> MillingRecordReader::MillingMembers()
{
    return kMillingMembers;
}

std::span<const std::string_view> MillingRecordReader::FilletMembers()
{
    return kFilletMembers;
}

CMfgFilletFeature::Recognition MillingRecordReader::ReadFillet(const Record& node,
                                                               const RecordPlace& place)
{
    CMfgFilletFeature::Recognition fillet;
    fillet.geomType = OptionalCode(node, place, "geomType", 0);
    fillet.angleType = OptionalCode(node, place, "angleType", 0);
    // The list grows only after Number has accepted a value, so its current size is the index of
    // the value being read: a fault in the third value names item 2.
    if (const auto values = OptionalArray(node, place, "parameters"))
        for (const Record value : *values)
            fillet.parameters.push_back(
                Number(value, place.member("parameters").item(fillet.parameters.size())));
    return fillet;
}

// Nested features are read first and the feature is made last, so a fault in a nested record
// leaves no half-filled feature behind. The type code is passed on unchecked. The returned pointer
// does not own the feature.
CMfgMillingFeature* MillingRecordReader::readMilling(const Record& node, const RecordPlace& place,
                                                     int type, FeatureFaces faces,
                                                     const FRVector& axis,
                                                     FeatureBatch& batch) const
{
    CMfgMillingFeature::Recognition r;
    r.volumeType = OptionalCode(node, place, "volumeType", 1);
    r.endType = OptionalCode(node, place, "endType", 0);
    // A missing depth, angle or profile leaves the field as Recognition initialises it. The depth
    // goes through the non-negative check, while the draft angle is only required to be a number.
    if (const auto depth = Optional(node, "maxDepth"))
        r.maxDepth = NonNegative(*depth, place.member("maxDepth"));
    if (const auto draft = Optional(node, "draftAngle"))
        r.draftAngle = Number(*draft, place.member("draftAngle"));
    r.extrude = OptionalFlag(node, place, "extrude", true);
    r.openSlotWithIsland = OptionalFlag(node, place, "openSlotWithIsland", false);
    if (const auto profile = Optional(node, "topProfile"))
        r.topProfile = readProfile(*profile, place.member("topProfile"));
    if (const auto profile = Optional(node, "bottomProfile"))
        r.bottomProfile = readProfile(*profile, place.member("bottomProfile"));
    // The record says shellFaces and endFaces where the fields are createdShellFaces and
    // createdEndFaces; only the virtual faces keep their name.
    r.createdShellFaces = m_records.readFaces(node, place, "shellFaces");
    r.virtualShellFaces = m_records.readFaces(node, place, "virtualShellFaces");
    r.createdEndFaces = m_records.readFaces(node, place, "endFaces");
    r.topFillets = m_records.readChildren(node, place, "topFillets", batch);
    r.bottomFillets = m_records.readChildren(node, place, "bottomFillets", batch);
    r.sideFillets = m_records.readChildren(node, place, "sideFillets", batch);
    r.islands = m_records.readChildren(node, place, "islands", batch);
    r.children = m_records.readChildren(node, place, "children", batch);
    // Kept out of the Recognition, because these become links of a chain and not children of the
    // feature.
    const std::vector<CMfgObject*> readings =
        m_records.readChildren(node, place, "interpretations", batch);

    CMfgMillingFeature* feature =
        batch.owned.make<CMfgMillingFeature>(type, std::move(faces), axis, std::move(r));
    // The end of the chain so far. Readings A and B give feature, then A, then B, in the order of
    // the record.
    CMfgMillingFeature* last = feature;
    for (std::size_t i = 0; i < readings.size(); ++i)
    {
        // The cast gives null for a null entry as well as for a feature of another class, so both
        // end in the fault below.
        auto* reading = dynamic_cast<CMfgMillingFeature*>(readings[i]);
        if (!reading)
            FailAt(place.member("interpretations").item(i),
                   "must be the record of a milled feature (type 4, 6, 7, 8 or 28)");
        last->SetNextInterpretation(reading);
        last = reading;
    }
    return feature;
}

// Builds a planar sheet face from a normal and at least one loop. Each loop must be a closed run
// of coedges in order, and all loops must share one plane. Nothing is repaired: a gap above the
// tolerance is a fault that tells its size.
FRBODYREF MillingRecordReader::readProfile(const Record& node, const RecordPlace& place) const
{
    CheckMembers(node, place, {"normal", "loops"});
    const FRUnitVector normal = ReadDirection(node, place, "normal");
    const Record& loopRecords = RequiredArray(node, place, "loops");
    if (loopRecords.empty())
        FailAt(place.member("loops"), "a profile needs at least one loop");
    std::vector<std::unique_ptr<MILLoop>> loops;
    // The record gives only the plane's normal, so the first start point read fixes where the
    // plane lies. It is declared outside the loop so that later loops are held to the same plane
    // as the first.
    std::optional<FRPosition> planePoint;
    // A place names its parent's place: each is kept while places below it are in use.
    const RecordPlace loopsPlace = place.member("loops");
    std::size_t l = 0;
    for (const Record loopNode : loopRecords)
    {
        const RecordPlace loopPlace = loopsPlace.item(l++);
        CheckMembers(loopNode, loopPlace, {"kind", "coedges"});
        static const std::string_view kinds[] = {"outer", "inner"};
        // NamedCode gives the position of the name in the list, so the order of the list matters:
        // outer is 0.
        const bool external = vortell::NamedCode(loopNode, loopPlace, "kind", kinds) == 0;
        const Record& coedgeRecords = RequiredArray(loopNode, loopPlace, "coedges");
        if (coedgeRecords.empty())
            FailAt(loopPlace.member("coedges"), "a loop needs at least one coedge");
        std::vector<MILCoEdge> coedges;
        const RecordPlace coedgesPlace = loopPlace.member("coedges");
        std::size_t c = 0;
        for (const Record e : coedgeRecords)
        {
            const RecordPlace at = coedgesPlace.item(c);
            // The kind is not known yet, so the members of both kinds are let through here. A line
            // is checked again below against its shorter list, which refuses, for example, a line
            // with a radius.
            CheckMembers(e, at, {"kind", "start", "end", "centre", "normal", "radius", "face"});
            static const std::string_view curveKinds[] = {"line", "arc"};
            const bool arc = vortell::NamedCode(e, at, "kind", curveKinds) == 1;
            const FRPosition start = ReadPoint(e, at, "start");
            const FRPosition end = ReadPoint(e, at, "end");
            // Stays null when the coedge names no face, and is handed on that way.
            CComPtr<IFace> face;
            if (const auto id = Optional(e, "face"))
                face = m_records.readFace(*id, at.member("face"));
            if (!planePoint)
                planePoint = start;
            for (const FRPosition& p : {start, end})
            {
                // Distance from the plane, measured along the normal. With normal (0, 0, 1) and a
                // first point at z = 0.010, a point at z = 0.012 is 0.002 off and is refused.
                const double off = std::abs(dot(p - *planePoint, normal));
                if (off > kPointTolerance)
                    FailAt(at, "does not lie in the profile's plane" + Apart(off));
            }
            if (!arc)
            {
                CheckMembers(e, at, {"kind", "start", "end", "face"});
                if ((end - start).len() < kPointTolerance)
                    FailAt(at, "a line's start and end must differ");
                coedges.emplace_back(MILCurve::Line(start, end), face);
            }
            else
            {
                const FRPosition centre = ReadPoint(e, at, "centre");
                const FRUnitVector arcNormal = ReadDirection(e, at, "normal");
                const double radius = NonNegative(Required(e, at, "radius"), at.member("radius"));
                if (radius < kPointTolerance)
                    FailAt(at.member("radius"), "must be greater than 0");
                if (parallel(arcNormal, normal) == 0)
                    FailAt(at.member("normal"), "must be square to the profile's plane");
                // Adds the error in radius to the distance from the arc's own plane, so both must
                // be small together. With the centre at the origin and radius 0.005, the point
                // (0.006, 0, 0) is 0.001 off. As start already lies in the profile's plane and the
                // normals are parallel, this also holds the centre to that plane, which is not
                // tested by itself.
                for (const FRPosition& p : {start, end})
                {
                    const FRVector r = p - centre;
                    const double off = std::abs(r.len() - radius) + std::abs(dot(r, arcNormal));
                    if (off > kPointTolerance)
                        FailAt(at, "start and end must lie on the circle" + Apart(off));
                }
                coedges.emplace_back(MILCurve::Arc(centre, arcNormal, radius, start, end), face);
            }
            // The current coedge is already appended at index c, so c - 1 is the one before it.
            // The first coedge has none and is compared with the last one after the loop.
            if (c > 0)
            {
                const double gap = (start - coedges[c - 1].GetEndPos()).len();
                if (gap > kPointTolerance)
                    FailAt(at, "does not start where coedge " + std::to_string(c - 1) + " ends" +
                                   Apart(gap));
            }
            ++c;
        }
        // Closes the loop. A loop of a single coedge passes only as an arc that returns to its
        // start, since a line that short has been refused above.
        const double gap = (coedges.front().GetStartPos() - coedges.back().GetEndPos()).len();
        if (gap > kPointTolerance)
            FailAt(loopPlace.member("coedges"),
                   "the last coedge does not end where the first starts" + Apart(gap));
        loops.push_back(std::make_unique<MILLoop>(external, std::move(coedges)));
    }
    return FRBODYREF(std::make_shared<const MILSheetFace>(normal, std::move(loops)));
}
