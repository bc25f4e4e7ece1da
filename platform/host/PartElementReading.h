// Reading the elements of a part file (units, surfaces and curves, a body's edges, faces and
// loops, features) into the model, from a nlohmann::json tree or from a JsonTape value: the
// full reader and the single-pass reader share every check, so that they take and refuse
// the same files. Faults throw JsonFault.
#pragma once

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
constexpr int kMaxDecimalPlaces = 8;

// Length and angle unit names in the order of their host codes.
constexpr std::array<std::string_view, 11> kLengthUnits = {
    "mm", "cm", "m", "inch", "foot", "feet-inches", "angstrom", "nm", "um", "mil", "microinch"};
constexpr std::array<std::string_view, 4> kAngleUnits = {"degrees", "deg-min", "deg-min-sec",
                                                         "sextant"};
// Surface and curve kind names, each at its code minus one.
constexpr std::array<std::string_view, 6> kSurfaceKinds = {"plane",  "cylinder", "cone",
                                                           "sphere", "torus",    "revolution"};
constexpr std::array<std::string_view, 2> kCurveKinds = {"line", "circle"};
constexpr std::array<std::string_view, 2> kLoopKinds = {"outer", "inner"};
// The kernel families whose records a body may carry.
constexpr std::array<std::string_view, 3> kKernelFamilies = {"machining", "sheetMetal", "moulding"};

template <class Node>
double NumberOf(const Node& node, const JsonPlace& place, std::string_view name)
{
    return reading::Number(reading::Required(node, place, name), place.member(name));
}

template <class Node>
double Positive(const Node& node, const JsonPlace& place, std::string_view name)
{
    const double value = NumberOf(node, place, name);
    if (!(value > 0.0))
        FailAt(place.member(name), "must be greater than 0");
    return value;
}

template <class Node>
double NonNegativeOf(const Node& node, const JsonPlace& place, std::string_view name)
{
    return reading::NonNegative(reading::Required(node, place, name), place.member(name));
}

template <class Node>
Vec3 PointOf(const Node& node, const JsonPlace& place, std::string_view name)
{
    const auto [x, y, z] =
        reading::Vector(reading::Required(node, place, name), place.member(name));
    return {x, y, z};
}

template <class Node>
Vec3 DirectionOf(const Node& node, const JsonPlace& place, std::string_view name)
{
    const auto [x, y, z] =
        reading::Direction(reading::Required(node, place, name), place.member(name));
    return {x, y, z};
}

template <class Node, std::size_t N>
LONG Code(const Node& node, const JsonPlace& place, std::string_view name,
          const std::array<std::string_view, N>& names)
{
    return reading::NamedCode(node, place, name, names);
}

// A whole number from `low` to `high`, or nothing when the member is left out. The fault's
// text becomes a string only when it is reported: this runs for every feature.
template <class Node>
std::optional<std::int64_t> WholeNumber(const Node& node, const JsonPlace& place,
                                        std::string_view name, std::int64_t low, std::int64_t high,
                                        std::string_view fault)
{
    const auto value = reading::Optional(node, name);
    if (!value)
        return std::nullopt;
    if (!value->is_number_integer() || value->template get<std::int64_t>() < low ||
        value->template get<std::int64_t>() > high)
        FailAt(place.member(name), std::string(fault));
    return value->template get<std::int64_t>();
}

template <class Node>
SHORT DecimalPlaces(const Node& node, const JsonPlace& place, std::string_view name)
{
    const auto places =
        WholeNumber(node, place, name, 0, kMaxDecimalPlaces,
                    "must be a whole number from 0 to " + std::to_string(kMaxDecimalPlaces));
    return static_cast<SHORT>(places.value_or(2));
}

template <class Node>
void ReadUnits(const Node& node, const JsonPlace& place, PartModel& part)
{
    reading::CheckMembers(node, place, {"length", "angle", "lengthDecimals", "angleDecimals"});
    part.lengthUnit = Code(node, place, "length", kLengthUnits);
    part.angleUnit = Code(node, place, "angle", kAngleUnits);
    part.lengthDecimals = DecimalPlaces(node, place, "lengthDecimals");
    part.angleDecimals = DecimalPlaces(node, place, "angleDecimals");
}

template <class Node>
SheetMetalConversion ReadSheetMetalConversion(const Node& node, const JsonPlace& place)
{
    reading::CheckMembers(node, place, {"flattens", "bends"});
    SheetMetalConversion conversion;
    if (const auto flattens = reading::Optional(node, "flattens"))
    {
        if (!flattens->is_boolean())
            FailAt(place.member("flattens"), "must be true or false");
        conversion.flattens = flattens->template get<bool>();
    }
    if (const auto bends = reading::OptionalArray(node, place, "bends"))
    {
        const JsonPlace bendsPlace = place.member("bends");
        for (std::size_t i = 0; i < bends->size(); ++i)
        {
            decltype(auto) bend = (*bends)[i];
            if (!bend.is_string() || Text(bend).empty())
                FailAt(bendsPlace.item(i), "must be a feature type name (a non-empty string)");
            conversion.bends.push_back(win32::fromUtf8(Text(bend)));
        }
    }
    return conversion;
}

template <class Node>
Surface ReadSurface(const Node& node, const JsonPlace& place)
{
    if (!node.is_object())
        FailAt(place, "must be an object");
    Surface surface;
    surface.kind = Code(node, place, "kind", kSurfaceKinds) + 1;
    switch (surface.kind)
    {
    case voSurfacePlane:
        reading::CheckMembers(node, place, {"kind", "point", "normal"});
        surface.point = PointOf(node, place, "point");
        surface.axis = DirectionOf(node, place, "normal");
        break;
    case voSurfaceCylinder:
        reading::CheckMembers(node, place, {"kind", "point", "axis", "radius"});
        surface.point = PointOf(node, place, "point");
        surface.axis = DirectionOf(node, place, "axis");
        surface.radius = Positive(node, place, "radius");
        break;
    case voSurfaceCone:
        reading::CheckMembers(node, place, {"kind", "point", "axis", "radius", "halfAngle"});
        surface.point = PointOf(node, place, "point");
        surface.axis = DirectionOf(node, place, "axis");
        surface.radius = NonNegativeOf(node, place, "radius");
        surface.halfAngle = Positive(node, place, "halfAngle");
        if (surface.halfAngle >= std::numbers::pi / 2)
            FailAt(place.member("halfAngle"), "must be less than pi/2");
        break;
    case voSurfaceSphere:
        reading::CheckMembers(node, place, {"kind", "centre", "radius"});
        surface.point = PointOf(node, place, "centre");
        surface.radius = Positive(node, place, "radius");
        break;
    case voSurfaceTorus:
        reading::CheckMembers(node, place,
                              {"kind", "centre", "axis", "majorRadius", "minorRadius"});
        surface.point = PointOf(node, place, "centre");
        surface.axis = DirectionOf(node, place, "axis");
        surface.radius = Positive(node, place, "majorRadius");
        surface.minorRadius = Positive(node, place, "minorRadius");
        break;
    case voSurfaceRevolution:
        reading::CheckMembers(node, place, {"kind", "point", "axis"});
        surface.point = PointOf(node, place, "point");
        surface.axis = DirectionOf(node, place, "axis");
        break;
    }
    return surface;
}

// A point of a circle: in its plane and at its radius.
template <class Node>
Vec3 CirclePoint(const Node& node, const JsonPlace& place, std::string_view name,
                 const Curve& circle)
{
    const Vec3 p = PointOf(node, place, name);
    const Vec3 offset = p - circle.centre;
    if (std::abs(offset.dot(circle.normal)) > kLengthTolerance ||
        std::abs(offset.length() - circle.radius) > kLengthTolerance)
        FailAt(place.member(name), "is not on the circle");
    return p;
}

template <class Node>
Curve ReadCurve(const Node& node, const JsonPlace& place)
{
    if (!node.is_object())
        FailAt(place, "must be an object");
    Curve curve;
    curve.kind = Code(node, place, "kind", kCurveKinds) + 1;
    if (curve.kind == voCurveLine)
    {
        reading::CheckMembers(node, place, {"kind", "start", "end"});
        curve.start = PointOf(node, place, "start");
        curve.end = PointOf(node, place, "end");
        curve.endParam = (curve.end - curve.start).length();
        if (curve.endParam <= kLengthTolerance)
            FailAt(place.member("end"), "must not be the start point");
        return curve;
    }
    reading::CheckMembers(node, place, {"kind", "centre", "normal", "radius", "start", "end"});
    curve.centre = PointOf(node, place, "centre");
    curve.normal = DirectionOf(node, place, "normal");
    curve.radius = Positive(node, place, "radius");
    const bool hasStart = static_cast<bool>(reading::Optional(node, "start"));
    const bool hasEnd = static_cast<bool>(reading::Optional(node, "end"));
    if (hasStart != hasEnd)
        FailAt(place, std::string("missing member ") + (hasStart ? "\"end\"" : "\"start\"") +
                          " (an arc gives both ends, a closed circle may give neither)");
    if (!hasStart)
    {
        curve.xAxis = AnySquareTo(curve.normal);
        curve.start = curve.end = curve.centre + curve.xAxis * curve.radius;
        curve.endParam = 2 * std::numbers::pi;
        return curve;
    }
    const Vec3 start = CirclePoint(node, place, "start", curve);
    curve.setArcEnds(start, CirclePoint(node, place, "end", curve));
    return curve;
}

// A non-empty string, such as a feature's type name.
template <class Node>
std::wstring TypeName(const Node& node, const JsonPlace& place, std::string_view name)
{
    const std::string_view text = reading::RequiredString(node, place, name);
    if (text.empty())
        FailAt(place.member(name), "must not be empty");
    return win32::fromUtf8(text);
}

// The faces a feature names, by their ids in the feature's body.
template <class Node>
std::vector<FaceRef> FeatureFaces(const Node& node, const JsonPlace& place, std::string_view name,
                                  const std::vector<Body>& bodies, int body)
{
    std::vector<FaceRef> faces;
    const auto ids = reading::OptionalArray(node, place, name);
    if (!ids)
        return faces;
    const JsonPlace idsPlace = place.member(name);
    faces.reserve(ids->size());
    for (std::size_t i = 0; i < ids->size(); ++i)
    {
        RecordIdDigits digits;
        const auto id = RecordIdView((*ids)[i], digits);
        const auto found =
            id ? bodies[static_cast<std::size_t>(body)].recordIds.find(*id) : std::nullopt;
        if (!found || found->kind != voEntityFace)
            FailAt(idsPlace.item(i), "unknown face " + Quoted(id ? *id : (*ids)[i].dump()));
        faces.push_back({body, found->index});
    }
    return faces;
}

// The dimensions of a feature, which the markup reads from a tree.
inline std::vector<Dimension> FeatureDimensions(const nlohmann::json& node, const JsonPlace& place,
                                                const MarkupReader& markup)
{
    return markup.readDimensions(node, place);
}

inline std::vector<Dimension> FeatureDimensions(const TapeValue& node, const JsonPlace& place,
                                                const MarkupReader& markup)
{
    const auto dimensions = node.member("dimensions");
    if (!dimensions)
        return {};
    return markup.readDimensions(nlohmann::json{{"dimensions", dimensions->toJson()}}, place);
}

template <class Node>
FeatureRecord ReadFeature(const Node& node, const JsonPlace& place, const MarkupReader& markup,
                          const std::vector<Body>& bodies)
{
    reading::CheckMembers(
        node, place,
        {"type", "subFeatures", "dimensions", "body", "madeFaces", "changedFaces", "holeStandard"});
    FeatureRecord feature{
        TypeName(node, place, "type"), {}, FeatureDimensions(node, place, markup)};
    const int body = static_cast<int>(WholeNumber(node, place, "body", 0,
                                                  static_cast<std::int64_t>(bodies.size()) - 1,
                                                  "must be the index of one of the part's bodies")
                                          .value_or(0));
    if (!bodies.empty())
    {
        feature.madeFaces = FeatureFaces(node, place, "madeFaces", bodies, body);
        feature.changedFaces = FeatureFaces(node, place, "changedFaces", bodies, body);
    }
    else if (reading::Optional(node, "madeFaces") || reading::Optional(node, "changedFaces"))
        FailAt(place, "names faces of a part without bodies");
    if (const auto standard = WholeNumber(node, place, "holeStandard", 0, 1000,
                                          "must be a whole number from 0 to 1000"))
        feature.holeStandard = static_cast<LONG>(*standard);
    if (const auto subFeatures = reading::OptionalArray(node, place, "subFeatures"))
    {
        const JsonPlace subPlace = place.member("subFeatures");
        for (std::size_t i = 0; i < subFeatures->size(); ++i)
            feature.subFeatures.push_back(
                ReadFeature((*subFeatures)[i], subPlace.item(i), markup, bodies));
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
        m_body.id = m_nextId++;
    }

    std::size_t index() const { return m_index; }
    bool edgesRead() const { return m_edgesRead; }
    void edgesEnded() { m_edgesRead = true; }

    template <class Node>
    void readEdge(const Node& node, const JsonPlace& place)
    {
        reading::CheckMembers(node, place, {"id", "curve"});
        const int index = static_cast<int>(m_body.edges.size());
        registerId(node, place, {voEntityEdge, index});
        Edge& edge = m_body.edges.emplace_back();
        edge.id = m_nextId++;
        edge.curve = ReadCurve(reading::Required(node, place, "curve"), place.member("curve"));
    }

    template <class Node>
    void readFace(const Node& node, const JsonPlace& place)
    {
        reading::CheckMembers(node, place, {"id", "surface", "area", "loops"});
        const int index = static_cast<int>(m_body.faces.size());
        registerId(node, place, {voEntityFace, index});
        Face& face = m_body.faces.emplace_back();
        face.id = m_nextId++;
        face.surface =
            ReadSurface(reading::Required(node, place, "surface"), place.member("surface"));
        face.area = NonNegativeOf(node, place, "area");
        if (const auto loops = reading::OptionalArray(node, place, "loops"))
        {
            const JsonPlace loopsPlace = place.member("loops");
            m_body.faces.back().loops.reserve(loops->size());
            for (std::size_t i = 0; i < loops->size(); ++i)
                readLoop((*loops)[i], loopsPlace.item(i), index);
        }
    }

    // Fails when an edge is used by no loop; `edgesPlace` is the place of the body's edges.
    void checkEdgesUsed(const JsonPlace& edgesPlace) const;
    void setRecognition(const nlohmann::json& records, const JsonPlace& place);
    void setRecognition(StoredJson records, const JsonPlace& place);
    void setSheetMetalConversion(SheetMetalConversion conversion)
    {
        m_body.sheetMetalConversion = std::move(conversion);
    }
    // The body, its tables still with the room they grew to by doubling.
    Body take();

private:
    template <class Node>
    void registerId(const Node& node, const JsonPlace& place, BodyEntity entity)
    {
        RecordIdDigits digits;
        const auto id = RecordIdView(reading::Required(node, place, "id"), digits);
        if (!id)
            FailAt(place.member("id"), "must be a non-empty string or an integer");
        if (!m_body.recordIds.add(*id, entity))
            FailAt(place.member("id"), "duplicate id " + Quoted(*id));
    }

    template <class Node>
    void readLoop(const Node& node, const JsonPlace& place, int faceIndex)
    {
        reading::CheckMembers(node, place, {"kind", "coedges"});
        const int loopIndex = static_cast<int>(m_body.loops.size());
        m_body.loops.push_back({faceIndex, Code(node, place, "kind", kLoopKinds), {}});
        m_body.faces[static_cast<std::size_t>(faceIndex)].loops.push_back(loopIndex);

        decltype(auto) coedges = reading::RequiredArray(node, place, "coedges");
        const JsonPlace coedgesPlace = place.member("coedges");
        if (coedges.empty())
            FailAt(coedgesPlace, "must not be empty");
        m_body.loops[static_cast<std::size_t>(loopIndex)].coedges.reserve(coedges.size());
        for (std::size_t i = 0; i < coedges.size(); ++i)
            readCoedge(coedges[i], coedgesPlace.item(i), loopIndex);
        checkLoopCloses(loopIndex, coedgesPlace);
    }

    template <class Node>
    void readCoedge(const Node& node, const JsonPlace& place, int loopIndex)
    {
        if (node.is_object())
        {
            reading::CheckMembers(node, place, {"edge", "reversed"});
            decltype(auto) id = reading::Required(node, place, "edge");
            const bool reversed = reading::Flag(node, place, "reversed");
            addCoedge(id, place.member("edge"), loopIndex, reversed);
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
        useEdge(*recordId, idPlace, loopIndex, reversed);
    }

    void useEdge(std::string_view recordId, const JsonPlace& idPlace, int loopIndex, bool reversed);
    void checkLoopCloses(int loopIndex, const JsonPlace& coedgesPlace) const;
    // Only a fault needs the id of an edge, so the edges do not keep theirs.
    std::string_view edgeRecordId(int index) const;
    Vec3 coedgeStart(int coedge) const;
    Vec3 coedgeEnd(int coedge) const;

    std::size_t m_index;
    LONG& m_nextId;
    Body m_body;
    bool m_edgesRead = false;
};
} // namespace vortell::reading
