// Reading the elements of a part file (units, surfaces and curves, a body's edges, faces and
// loops, features) into the model, from a nlohmann::json tree or from a JsonTape value: the
// full reader and the single-pass reader share every check, so that they take and refuse
// the same files. Faults throw JsonFault.
#pragma once

#include "ElementMembers.h"
#include "FeatureTypeNames.h"
#include "MarkupReader.h"
#include "PartModel.h"
#include "SurfaceGeometry.h"
#include "ValueReading.h"

#include <win32/utf8.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortell::reading
{
// The bound and the text of the fault are both made from this number, so they change together.
constexpr int kMaxDecimalPlaces = 8;

// Length and angle unit names in the order of their host codes.
constexpr std::array<std::string_view, 11> kLengthUnits = {
    "mm", "cm", "m", "inch", "foot", "feet-inches", "angstrom", "nm", "um", "mil", "microinch"};
// The position is stored as the unit's code without an offset: "degrees" is 0 and "sextant" is 3.
// A new name put in the middle would shift the codes after it.
constexpr std::array<std::string_view, 4> kAngleUnits = {"degrees", "deg-min", "deg-min-sec",
                                                         "sextant"};
// Surface and curve kind names, each at its code minus one.
constexpr std::array<std::string_view, 6> kSurfaceKinds = {"plane",  "cylinder", "cone",
                                                           "sphere", "torus",    "revolution"};
// ReadCurve adds one to the position before comparing it with voCurveLine, so "line" has to stay
// first.
constexpr std::array<std::string_view, 2> kCurveKinds = {"line", "circle"};
// Unlike the surface and curve kinds, the position is used as it is: readLoop compares it directly
// with voLoopInner.
constexpr std::array<std::string_view, 2> kLoopKinds = {"outer", "inner"};
// The kernel families whose records a body may carry.
constexpr std::array<std::string_view, 3> kKernelFamilies = {"machining", "sheetMetal", "moulding"};

// The members of each kind of element, by name.
struct UnitsMembers
{
    // The enumerators follow the order of kNames below, so that a Name is also the position of its
    // text. Add or move a member in both places at once; the same holds for the other member
    // structs.
    enum Name
    {
        Length,
        Angle,
        LengthDecimals,
        AngleDecimals
    };
    static constexpr std::array<std::string_view, 4> kNames = {"length", "angle", "lengthDecimals",
                                                               "angleDecimals"};
};

struct ConversionMembers
{
    enum Name
    {
        Flattens,
        Bends
    };
    static constexpr std::array<std::string_view, 2> kNames = {"flattens", "bends"};
};

// The members of every kind of surface: the kind tells which of them it may have.
struct SurfaceMembers
{
    // One list serves all six kinds of surface. ReadSurface reads Kind first and then passes the
    // names that belong to that kind to checkOnly.
    enum Name
    {
        Kind,
        Point,
        Normal,
        Axis,
        Radius,
        HalfAngle,
        Centre,
        MajorRadius,
        MinorRadius
    };
    static constexpr std::array<std::string_view, 9> kNames = {
        "kind",      "point",  "normal",      "axis",       "radius",
        "halfAngle", "centre", "majorRadius", "minorRadius"};
};

struct CurveMembers
{
    // A line uses Start and End; a circle may use all six, with Start and End present just for an
    // arc.
    enum Name
    {
        Kind,
        Start,
        End,
        Centre,
        Normal,
        Radius
    };
    static constexpr std::array<std::string_view, 6> kNames = {"kind",   "start",  "end",
                                                               "centre", "normal", "radius"};
};

struct FeatureMembers
{
    // Body, MadeFaces and ChangedFaces go together: the two face lists hold record ids that are
    // looked up in the body that Body names.
    enum Name
    {
        Type,
        SubFeatures,
        Dimensions,
        Body,
        MadeFaces,
        ChangedFaces,
        HoleStandard
    };
    static constexpr std::array<std::string_view, 7> kNames = {
        "type", "subFeatures", "dimensions", "body", "madeFaces", "changedFaces", "holeStandard"};
};

struct EdgeMembers
{
    enum Name
    {
        Id,
        Curve
    };
    static constexpr std::array<std::string_view, 2> kNames = {"id", "curve"};
};

struct FaceMembers
{
    enum Name
    {
        Id,
        Surface,
        Area,
        Loops
    };
    static constexpr std::array<std::string_view, 4> kNames = {"id", "surface", "area", "loops"};
};

struct LoopMembers
{
    enum Name
    {
        Kind,
        Coedges
    };
    static constexpr std::array<std::string_view, 2> kNames = {"kind", "coedges"};
};

struct CoedgeMembers
{
    // These members apply when a coedge is written as an object; readCoedge also takes a bare edge
    // id.
    enum Name
    {
        Edge,
        Reversed
    };
    static constexpr std::array<std::string_view, 2> kNames = {"edge", "reversed"};
};

template <class Members>
double NumberOf(const Members& members, typename Members::Name name)
{
    // The value and its place are fetched by the same name, so a fault points at the member that
    // caused it. The helpers below work the same way.
    return reading::Number(members.required(name), members.place(name));
}

template <class Members>
double Positive(const Members& members, typename Members::Name name)
{
    const double value = NumberOf(members, name);
    // Written as a negated test so that a NaN, which compares false with everything, is refused
    // along with zero and negative values.
    if (!(value > 0.0))
        FailAt(members.place(name), "must be greater than 0");
    return value;
}

template <class Members>
double NonNegativeOf(const Members& members, typename Members::Name name)
{
    // Zero is allowed here, unlike in Positive: a cone's radius and a face's area are read this
    // way.
    return reading::NonNegative(members.required(name), members.place(name));
}

template <class Members>
Vec3 PointOf(const Members& members, typename Members::Name name)
{
    // The three numbers are unpacked into a Vec3, the type that the geometry checks here calculate
    // with.
    const auto [x, y, z] = reading::Vector(members.required(name), members.place(name));
    return {x, y, z};
}

template <class Members>
Vec3 DirectionOf(const Members& members, typename Members::Name name)
{
    // Differs from PointOf in going through reading::Direction, so use it for normals and axes and
    // keep PointOf for positions.
    const auto [x, y, z] = reading::Direction(members.required(name), members.place(name));
    return {x, y, z};
}

template <class Members, std::size_t N>
LONG Code(const Members& members, typename Members::Name name,
          const std::array<std::string_view, N>& names)
{
    // N is taken from the table passed in, so one function serves tables of different lengths. The
    // result counts from zero; callers whose codes start at one add the one themselves.
    return reading::Named(members.required(name), members.place(name), names);
}

// A whole number from `low` to `high`, or nothing when the member is left out. The fault's
// text becomes a string only when it is reported: this runs for every feature.
template <class Members>
std::optional<std::int64_t> WholeNumber(const Members& members, typename Members::Name name,
                                        std::int64_t low, std::int64_t high, std::string_view fault)
{
    const auto value = members.find(name);
    // A missing member is no fault here; the caller picks the default, such as 2 for decimal
    // places or 0 for a feature's body.
    if (!value)
        return std::nullopt;
    // The type is tested before the value is fetched, so get runs just on an integer. Both bounds
    // are included: with 0 and 8, both 0 and 8 pass and 9 is refused.
    if (!value->is_number_integer() || value->template get<std::int64_t>() < low ||
        value->template get<std::int64_t>() > high)
        FailAt(members.place(name), std::string(fault));
    return value->template get<std::int64_t>();
}

template <class Members>
SHORT DecimalPlaces(const Members& members, typename Members::Name name)
{
    const auto places =
        WholeNumber(members, name, 0, kMaxDecimalPlaces,
                    "must be a whole number from 0 to " + std::to_string(kMaxDecimalPlaces));
    // Two places is the default when the member is left out. The range check has already kept a
    // given value between 0 and 8, so the cast to SHORT loses nothing.
    return static_cast<SHORT>(places.value_or(2));
}

template <class Node>
void ReadUnits(const Node& node, const JsonPlace& place, PartModel& part)
{
    using enum UnitsMembers::Name;
    // Both units are required, while both decimal counts may be left out. The values go straight
    // into the part, so a fault halfway leaves the earlier ones set.
    const ElementMembers<Node, UnitsMembers> members(node, place);
    members.checkKnown();
    part.lengthUnit = Code(members, Length, kLengthUnits);
    part.angleUnit = Code(members, Angle, kAngleUnits);
    part.lengthDecimals = DecimalPlaces(members, LengthDecimals);
    part.angleDecimals = DecimalPlaces(members, AngleDecimals);
}

template <class Node>
SheetMetalConversion ReadSheetMetalConversion(const Node& node, const JsonPlace& place)
{
    using enum ConversionMembers::Name;
    const ElementMembers<Node, ConversionMembers> members(node, place);
    members.checkKnown();
    // Starts from the defaults of SheetMetalConversion; a member that is left out keeps its
    // default.
    SheetMetalConversion conversion;
    if (const auto flattens = members.find(Flattens))
        conversion.flattens = reading::Boolean(*flattens, members.place(Flattens));
    if (const auto bends = members.optionalArray(Bends))
    {
        const JsonPlace bendsPlace = members.place(Bends);
        std::size_t i = 0;
        for (const auto& bend : *bends)
        {
            // The order of the two tests matters: Text is asked for just when the value is known
            // to be a string. An empty name is refused as well.
            if (!bend.is_string() || Text(bend).empty())
                FailAt(bendsPlace.item(i), "must be a feature type name (a non-empty string)");
            conversion.bends.push_back(win32::fromUtf8(Text(bend)));
            // The counter exists for the fault's place alone; the names themselves are stored in
            // the order of the file.
            ++i;
        }
    }
    return conversion;
}

template <class Node>
Surface ReadSurface(const Node& node, const JsonPlace& place)
{
    using enum SurfaceMembers::Name;
    const ElementMembers<Node, SurfaceMembers> members(node, place);
    // One record holds all kinds, so fields are shared: point also takes the centre of a sphere or
    // torus, axis the normal of a plane, and radius the major radius of a torus. Code that reads a
    // Surface must look at its kind first.
    Surface surface;
    // The table counts from zero and the codes from one: "plane" at 0 becomes 1 and "torus" at 4
    // becomes 5.
    surface.kind = Code(members, Kind, kSurfaceKinds) + 1;
    switch (surface.kind)
    {
    case voSurfacePlane:
        // The allowed names are checked before the values are read, so a member that does not fit
        // the kind is reported ahead of a bad value.
        members.checkOnly({Kind, Point, Normal});
        surface.point = PointOf(members, Point);
        surface.axis = DirectionOf(members, Normal);
        break;
    case voSurfaceCylinder:
        members.checkOnly({Kind, Point, Axis, Radius});
        surface.point = PointOf(members, Point);
        surface.axis = DirectionOf(members, Axis);
        surface.radius = Positive(members, Radius);
        break;
    case voSurfaceCone:
        members.checkOnly({Kind, Point, Axis, Radius, HalfAngle});
        surface.point = PointOf(members, Point);
        surface.axis = DirectionOf(members, Axis);
        // A cone may have a radius of zero, whereas the cylinder, sphere and torus need one above
        // zero.
        surface.radius = NonNegativeOf(members, Radius);
        surface.halfAngle = Positive(members, HalfAngle);
        // The angle is in radians and must lie strictly between 0 and pi/2, about 1.5708: 1.57
        // passes and 1.58 is refused. At pi/2 the cone would flatten into a plane.
        if (surface.halfAngle >= std::numbers::pi / 2)
            FailAt(members.place(HalfAngle), "must be less than pi/2");
        break;
    case voSurfaceSphere:
        members.checkOnly({Kind, Centre, Radius});
        surface.point = PointOf(members, Centre);
        // A sphere has no axis in the file, so axis keeps the default of Surface.
        surface.radius = Positive(members, Radius);
        break;
    case voSurfaceTorus:
        members.checkOnly({Kind, Centre, Axis, MajorRadius, MinorRadius});
        surface.point = PointOf(members, Centre);
        surface.axis = DirectionOf(members, Axis);
        surface.radius = Positive(members, MajorRadius);
        surface.minorRadius = Positive(members, MinorRadius);
        break;
    case voSurfaceRevolution:
        // A revolution is described by its axis alone; no radius or profile is read for it.
        members.checkOnly({Kind, Point, Axis});
        surface.point = PointOf(members, Point);
        surface.axis = DirectionOf(members, Axis);
        break;
    }
    return surface;
}

// A point of a circle: in its plane and at its radius.
template <class Members>
Vec3 CirclePoint(const Members& members, typename Members::Name name, const Curve& circle)
{
    const Vec3 p = PointOf(members, name);
    // Both tests are needed. For a circle of radius 5 about the origin with its normal along z,
    // (3, 4, 0) passes both, while (0, 0, 5) is at the right distance but fails the first test,
    // being 5 away from the plane.
    const Vec3 offset = p - circle.centre;
    if (std::abs(offset.dot(circle.normal)) > kLengthTolerance ||
        std::abs(offset.length() - circle.radius) > kLengthTolerance)
        FailAt(members.place(name), "is not on the circle");
    return p;
}

template <class Node>
EdgeCurve ReadCurve(const Node& node, const JsonPlace& place)
{
    using enum CurveMembers::Name;
    const ElementMembers<Node, CurveMembers> members(node, place);
    // The kind decides which members are checked, so it is read first. Whatever is not a line is a
    // circle, as Code accepts just the two names in the table.
    if (Code(members, Kind, kCurveKinds) + 1 == voCurveLine)
    {
        members.checkOnly({Kind, Start, End});
        const Vec3 start = PointOf(members, Start);
        const Vec3 end = PointOf(members, End);
        // A line no longer than the tolerance is refused, because the loop check would take its
        // two ends for the same point.
        if ((end - start).length() <= kLengthTolerance)
            FailAt(members.place(End), "must not be the start point");
        return EdgeCurve::StraightLine(start, end);
    }
    // Each curve member has a use in a circle, so checkKnown is enough here where the line needs
    // checkOnly.
    members.checkKnown();
    Curve circle;
    circle.kind = voCurveCircle;
    circle.centre = PointOf(members, Centre);
    circle.normal = DirectionOf(members, Normal);
    circle.radius = Positive(members, Radius);
    // Presence is found out before the points are read, so that a lone start or end is reported as
    // the missing other one rather than taken for a closed circle.
    const bool hasStart = static_cast<bool>(members.find(Start));
    const bool hasEnd = static_cast<bool>(members.find(End));
    if (hasStart != hasEnd)
        FailAt(place, std::string("missing member ") + (hasStart ? "\"end\"" : "\"start\"") +
                          " (an arc gives both ends, a closed circle may give neither)");
    if (!hasStart)
        return EdgeCurve::ClosedCircle(circle.centre, circle.normal, circle.radius);
    // The centre, normal and radius must be set by now, since CirclePoint measures each end
    // against them.
    const Vec3 start = CirclePoint(members, Start, circle);
    circle.setArcEnds(start, CirclePoint(members, End, circle));
    return circle;
}

// A feature's type name: a non-empty string.
template <class Members>
TypeName FeatureTypeName(const Members& members, FeatureTypeNames& typeNames)
{
    constexpr auto name = FeatureMembers::Type;
    // The text is a view, so it is turned into a TypeName through typeNames before this function
    // returns.
    const std::string_view text = reading::String(members.required(name), members.place(name));
    if (text.empty())
        FailAt(members.place(name), "must not be empty");
    // The same table is passed down to the sub-features, so the whole feature tree gets its type
    // names from one place.
    return typeNames.shared(text);
}

// The faces a feature names, by their ids in the feature's body.
template <class Members>
IndexList FeatureFaces(const Members& members, typename Members::Name name,
                       const std::vector<Body>& bodies, int body)
{
    // The caller must pass a valid body index, as it is used unchecked below; ReadFeature calls
    // this just when the part has bodies. A missing member gives an empty list.
    IndexList faces;
    const auto ids = members.optionalArray(name);
    if (!ids)
        return faces;
    const JsonPlace idsPlace = members.place(name);
    faces.reserve(ids->size());
    std::size_t i = 0;
    for (const auto& idValue : *ids)
    {
        // Holds the text of an integer id while the view `id` is in use, so it has to live at
        // least as long as that view.
        RecordIdDigits digits;
        const auto id = RecordIdView(idValue, digits);
        const auto found =
            id ? bodies[static_cast<std::size_t>(body)].recordIds.find(*id) : std::nullopt;
        // A value that is no id, an id not in the body and the id of an edge all end in this
        // fault. The value is dumped as text when there is no id to quote.
        if (!found || found->kind != voEntityFace)
            FailAt(idsPlace.item(i), "unknown face " + Quoted(id ? *id : idValue.dump()));
        // The position in the body's face table is stored, not the record id, so later use needs
        // no lookup.
        faces.push_back(found->index);
        ++i;
    }
    return faces;
}

// The dimensions of a feature, which the markup reads from a tree: the feature's own, or one
// made of the `dimensions` member found on a tape.
inline std::vector<Dimension> FeatureDimensions(const nlohmann::json& node, const JsonPlace& place,
                                                const MarkupReader& markup, const nlohmann::json*)
{
    // The type of the last argument picks the overload: finding a member in a tree gives a json
    // pointer. That pointer is not used, because the markup reader looks in the feature's own
    // node.
    return markup.readDimensions(node, place);
}

inline std::vector<Dimension> FeatureDimensions(const TapeValue&, const JsonPlace& place,
                                                const MarkupReader& markup, TapeMember dimensions)
{
    if (!dimensions)
        return {};
    // The tape's value is wrapped in an object with the one member, so that the markup reader gets
    // the same shape as from a tree. The place stays that of the feature.
    return markup.readDimensions(nlohmann::json{{"dimensions", dimensions->toJson()}}, place);
}

template <class Node>
FeatureRecord ReadFeature(const Node& node, const JsonPlace& place, const MarkupReader& markup,
                          const std::vector<Body>& bodies, FeatureTypeNames& typeNames)
{
    const ElementMembers<Node, FeatureMembers> members(node, place);
    members.checkKnown();
    // The second field, the sub-features, starts empty and is filled at the end by recursion.
    FeatureRecord feature{
        FeatureTypeName(members, typeNames),
        {},
        FeatureDimensions(node, place, markup, members.find(FeatureMembers::Dimensions))};
    // With three bodies the index may be 0 to 2. Without bodies the upper bound is -1, so a given
    // index is refused, while one left out still gives 0.
    const int body = static_cast<int>(WholeNumber(members, FeatureMembers::Body, 0,
                                                  static_cast<std::int64_t>(bodies.size()) - 1,
                                                  "must be the index of one of the part's bodies")
                                          .value_or(0));
    feature.body = body;
    // Guards the lookups in FeatureFaces: without bodies even the default index 0 would be past
    // the end. Such a part may still have features, as long as they name no faces.
    if (!bodies.empty())
    {
        feature.madeFaces = FeatureFaces(members, FeatureMembers::MadeFaces, bodies, body);
        feature.changedFaces = FeatureFaces(members, FeatureMembers::ChangedFaces, bodies, body);
    }
    else if (members.find(FeatureMembers::MadeFaces) || members.find(FeatureMembers::ChangedFaces))
        FailAt(place, "names faces of a part without bodies");
    // Stays unset when the member is left out, so a standard of 0 can be told from none at all.
    if (const auto standard = WholeNumber(members, FeatureMembers::HoleStandard, 0, 1000,
                                          "must be a whole number from 0 to 1000"))
        feature.holeStandard = static_cast<LONG>(*standard);
    if (const auto subFeatures = members.optionalArray(FeatureMembers::SubFeatures))
    {
        const JsonPlace subPlace = members.place(FeatureMembers::SubFeatures);
        std::size_t i = 0;
        // Sub-features are read by the same rules at any depth. The parent's body index is not
        // passed down: a sub-feature that leaves its own out gets body 0.
        for (const auto& subFeature : *subFeatures)
            feature.subFeatures.push_back(
                ReadFeature(subFeature, subPlace.item(i++), markup, bodies, typeNames));
    }
    return feature;
}

// One body, read element by element: each edge and face as soon as the reader has it (a face
// waits for the edges when the file gives them later), the rest when the body ends.
class BodyReader
{
public:
    BodyReader(std::size_t index, LONG& nextId) : m_index(index), m_nextId(nextId)
    {
        // The body takes its id at once, ahead of the ids that take gives to its edges and faces.
        m_body.id = m_nextId++;
    }

    std::size_t index() const { return m_index; }
    bool edgesRead() const { return m_edgesRead; }
    // For the caller to set and ask about: the reader does not test it before readFace, where a
    // loop that names an edge not yet read fails as unknown.
    void edgesEnded() { m_edgesRead = true; }

    template <class Node>
    void readEdge(const Node& node, const JsonPlace& place)
    {
        const ElementMembers<Node, EdgeMembers> members(node, place);
        members.checkKnown();
        // The size before the edge is added is the edge's index, so the id is registered under the
        // place the edge is about to get.
        const int index = static_cast<int>(m_body.edges.size());
        registerId(members, EdgeMembers::Id, {voEntityEdge, index});
        m_body.edges.emplace_back().curve =
            ReadCurve(members.required(EdgeMembers::Curve), members.place(EdgeMembers::Curve));
    }

    template <class Node>
    void readFace(const Node& node, const JsonPlace& place)
    {
        const ElementMembers<Node, FaceMembers> members(node, place);
        members.checkKnown();
        const int index = static_cast<int>(m_body.faces.size());
        registerId(members, FaceMembers::Id, {voEntityFace, index});
        // The face must be in the body before its loops are read, since readLoop and useEdge reach
        // it by index to add loops and edges. No face is added meanwhile, so the reference stays
        // good.
        Face& face = m_body.faces.emplace_back();
        face.surface = ReadSurface(members.required(FaceMembers::Surface),
                                   members.place(FaceMembers::Surface));
        face.area = NonNegativeOf(members, FaceMembers::Area);
        if (const auto loops = members.optionalArray(FaceMembers::Loops))
        {
            const JsonPlace loopsPlace = members.place(FaceMembers::Loops);
            m_body.faces.back().loops.reserve(loops->size());
            std::size_t i = 0;
            for (const auto& loop : *loops)
                readLoop(loop, loopsPlace.item(i++), index);
        }
    }

    // Fails when an edge is used by no loop; `edgesPlace` is the place of the body's edges.
    void checkEdgesUsed(const JsonPlace& edgesPlace) const;
    void setRecognition(const nlohmann::json& records, const JsonPlace& place);
    void setRecognition(StoredJson records, const JsonPlace& place);
    void setSheetMetalConversion(SheetMetalConversion conversion)
    {
        // Stored without a check here; ReadSheetMetalConversion has checked the members it read.
        m_body.sheetMetalConversion = std::move(conversion);
    }
    // The body, its tables still with the room they grew to by doubling. Its edges take the ids
    // after its own, then its faces.
    Body take();

private:
    template <class Members>
    void registerId(const Members& members, typename Members::Name name, BodyEntity entity)
    {
        // Must outlive the view `id`, which can point into it when the id is an integer.
        RecordIdDigits digits;
        const auto id = RecordIdView(members.required(name), digits);
        if (!id)
            FailAt(members.place(name), "must be a non-empty string or an integer");
        // Edges and faces share this table, so an id must be unique across both: a face cannot
        // take the id of an edge.
        if (!m_body.recordIds.add(*id, entity))
            FailAt(members.place(name), "duplicate id " + Quoted(*id));
    }

    template <class Node>
    void readLoop(const Node& node, const JsonPlace& place, int faceIndex)
    {
        const ElementMembers<Node, LoopMembers> members(node, place);
        members.checkKnown();
        const int loopIndex = static_cast<int>(m_body.loops.size());
        // The coedge count at this moment marks where the loop's own coedges begin. With 10
        // already stored, a loop of four takes 10 to 13, so loops have to be read one after
        // another and not interleaved.
        m_body.loops.push_back({faceIndex,
                                Code(members, LoopMembers::Kind, kLoopKinds) == voLoopInner,
                                static_cast<int>(m_body.coedges.size())});
        m_body.faces[static_cast<std::size_t>(faceIndex)].loops.push_back(loopIndex);

        // decltype(auto) keeps a reference when the member is returned as one, so an array in a
        // tree is not copied, and still works for a reader that returns a value.
        decltype(auto) coedges = members.requiredArray(LoopMembers::Coedges);
        const JsonPlace coedgesPlace = members.place(LoopMembers::Coedges);
        if (coedges.empty())
            FailAt(coedgesPlace, "must not be empty");
        std::size_t i = 0;
        // The coedges are stored in file order, which is the order the closing check walks them
        // in.
        for (const auto& coedge : coedges)
            readCoedge(coedge, coedgesPlace.item(i++), loopIndex);
        // A full circle closes a loop alone: a hole's loops are mostly one each.
        if (coedges.size() != 1 ||
            !m_body.edges[static_cast<std::size_t>(m_body.coedges.back().edge)]
                 .curve.isFullCircle())
            checkLoopCloses(loopIndex, coedgesPlace);
    }

    template <class Node>
    void readCoedge(const Node& node, const JsonPlace& place, int loopIndex)
    {
        // A bare id is the short form for a coedge that runs in the edge's own direction; an
        // object is needed to reverse it.
        if (node.is_object())
        {
            const ElementMembers<Node, CoedgeMembers> members(node, place);
            members.checkKnown();
            decltype(auto) id = members.required(CoedgeMembers::Edge);
            const bool reversed = members.flag(CoedgeMembers::Reversed);
            addCoedge(id, members.place(CoedgeMembers::Edge), loopIndex, reversed);
        }
        else
            addCoedge(node, place, loopIndex, false);
    }

    template <class Node>
    void addCoedge(const Node& id, const JsonPlace& idPlace, int loopIndex, bool reversed)
    {
        RecordIdDigits digits;
        const auto recordId = RecordIdView(id, digits);
        if (!recordId)
            FailAt(idPlace, "must be an edge id (a non-empty string or an integer), or an object "
                            "with \"edge\" and \"reversed\"");
        // Both forms of coedge end here. From this point the checks no longer depend on the type
        // of node, so they are compiled once in the source file.
        useEdge(*recordId, idPlace, loopIndex, reversed);
    }

    void useEdge(std::string_view recordId, const JsonPlace& idPlace, int loopIndex, bool reversed);
    void checkLoopCloses(int loopIndex, const JsonPlace& coedgesPlace) const;
    // Only a fault needs the id of an edge, so the edges do not keep theirs.
    std::string_view edgeRecordId(int index) const;
    // Where the coedge starts and ends, in its own direction.
    std::array<Vec3, 2> coedgeEnds(int coedge) const;

    std::size_t m_index;
    // The counter belongs to the caller, which must keep it alive as long as the reader. Sharing
    // it between readers keeps ids unique across bodies.
    LONG& m_nextId;
    // Grows while elements are read and is moved out by take; the reader is not meant to read more
    // after that.
    Body m_body;
    bool m_edgesRead = false;
};
} // namespace vortell::reading
