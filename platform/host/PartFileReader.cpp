#include "PartFileReader.h"

#include "RecordId.h"
#include "vortell/JsonPlace.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string_view>

using nlohmann::json;

namespace vortell
{
namespace
{
constexpr double kTolerance = kLengthTolerance;
constexpr int kMaxDecimalPlaces = 8;

using Place = JsonPlace;

// A fault at a place; ReadPartFile adds the file name.
struct Fault
{
    std::string pointer;
    std::string message;
};

[[noreturn]] void fail(const Place& place, std::string message)
{
    throw Fault{place.pointer(), std::move(message)};
}

std::string inQuotes(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

void checkMembers(const json& node, const Place& place,
                  std::initializer_list<std::string_view> allowed)
{
    if (!node.is_object())
        fail(place, "must be an object");
    for (const auto& [name, value] : node.items())
    {
        bool known = false;
        for (auto candidate : allowed)
            known = known || candidate == name;
        if (!known)
            fail(place.member(name), "unknown member");
    }
}

const json& required(const json& node, const Place& place, std::string_view name)
{
    const auto found = node.find(name);
    if (found == node.end())
        fail(place, "missing member " + inQuotes(name));
    return *found;
}

const json* optional(const json& node, std::string_view name)
{
    const auto found = node.find(name);
    return found == node.end() ? nullptr : &*found;
}

const json& requiredArray(const json& node, const Place& place, std::string_view name)
{
    const json& value = required(node, place, name);
    if (!value.is_array())
        fail(place.member(name), "must be an array");
    return value;
}

std::string_view requiredString(const json& node, const Place& place, std::string_view name)
{
    const json& value = required(node, place, name);
    if (!value.is_string())
        fail(place.member(name), "must be a string");
    return value.get_ref<const std::string&>();
}

double toNumber(const json& value, const Place& place)
{
    if (!value.is_number())
        fail(place, "must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number))
        fail(place, "must be a finite number");
    return number;
}

double number(const json& node, const Place& place, std::string_view name)
{
    return toNumber(required(node, place, name), place.member(name));
}

double positive(const json& node, const Place& place, std::string_view name)
{
    const double value = number(node, place, name);
    if (!(value > 0.0))
        fail(place.member(name), "must be greater than 0");
    return value;
}

double nonNegative(const json& node, const Place& place, std::string_view name)
{
    const double value = number(node, place, name);
    if (value < 0.0)
        fail(place.member(name), "must not be negative");
    return value;
}

Vec3 toPoint(const json& value, const Place& place)
{
    if (!value.is_array() || value.size() != 3)
        fail(place, "must be an array of three numbers");
    return {toNumber(value[0], place.item(0)), toNumber(value[1], place.item(1)),
            toNumber(value[2], place.item(2))};
}

Vec3 point(const json& node, const Place& place, std::string_view name)
{
    return toPoint(required(node, place, name), place.member(name));
}

Vec3 direction(const json& node, const Place& place, std::string_view name)
{
    const Vec3 value = point(node, place, name);
    if (value.length() <= kTolerance)
        fail(place.member(name), "must not be a zero vector");
    return value.normalised();
}

template <std::size_t N>
LONG code(const json& node, const Place& place, std::string_view name,
          const std::array<std::string_view, N>& names)
{
    const std::string_view text = requiredString(node, place, name);
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text)
            return static_cast<LONG>(i);
    std::string expected;
    for (auto candidate : names)
        expected += (expected.empty() ? "" : ", ") + inQuotes(candidate);
    fail(place.member(name), "unknown value " + inQuotes(text) + "; expected one of " + expected);
}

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

SHORT decimalPlaces(const json& node, const Place& place, std::string_view name)
{
    const json* value = optional(node, name);
    if (value == nullptr)
        return 2;
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > kMaxDecimalPlaces)
        fail(place.member(name),
             "must be a whole number from 0 to " + std::to_string(kMaxDecimalPlaces));
    return static_cast<SHORT>(value->get<std::int64_t>());
}

void readUnits(const json& node, const Place& place, PartModel& part)
{
    checkMembers(node, place, {"length", "angle", "lengthDecimals", "angleDecimals"});
    part.lengthUnit = code(node, place, "length", kLengthUnits);
    part.angleUnit = code(node, place, "angle", kAngleUnits);
    part.lengthDecimals = decimalPlaces(node, place, "lengthDecimals");
    part.angleDecimals = decimalPlaces(node, place, "angleDecimals");
}

Surface readSurface(const json& node, const Place& place)
{
    if (!node.is_object())
        fail(place, "must be an object");
    Surface surface;
    surface.kind = code(node, place, "kind", kSurfaceKinds) + 1;
    switch (surface.kind)
    {
    case voSurfacePlane:
        checkMembers(node, place, {"kind", "point", "normal"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "normal");
        break;
    case voSurfaceCylinder:
        checkMembers(node, place, {"kind", "point", "axis", "radius"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "axis");
        surface.radius = positive(node, place, "radius");
        break;
    case voSurfaceCone:
        checkMembers(node, place, {"kind", "point", "axis", "radius", "halfAngle"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "axis");
        surface.radius = nonNegative(node, place, "radius");
        surface.halfAngle = positive(node, place, "halfAngle");
        if (surface.halfAngle >= std::numbers::pi / 2)
            fail(place.member("halfAngle"), "must be less than pi/2");
        break;
    case voSurfaceSphere:
        checkMembers(node, place, {"kind", "centre", "radius"});
        surface.point = point(node, place, "centre");
        surface.radius = positive(node, place, "radius");
        break;
    case voSurfaceTorus:
        checkMembers(node, place, {"kind", "centre", "axis", "majorRadius", "minorRadius"});
        surface.point = point(node, place, "centre");
        surface.axis = direction(node, place, "axis");
        surface.radius = positive(node, place, "majorRadius");
        surface.minorRadius = positive(node, place, "minorRadius");
        break;
    case voSurfaceRevolution:
        checkMembers(node, place, {"kind", "point", "axis"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "axis");
        break;
    }
    return surface;
}

// A point of a circle: in its plane and at its radius.
Vec3 circlePoint(const json& node, const Place& place, std::string_view name, const Curve& circle)
{
    const Vec3 p = point(node, place, name);
    const Vec3 offset = p - circle.centre;
    if (std::abs(offset.dot(circle.normal)) > kTolerance ||
        std::abs(offset.length() - circle.radius) > kTolerance)
        fail(place.member(name), "is not on the circle");
    return p;
}

// Any direction square to the normal, the same every time.
Vec3 perpendicular(const Vec3& normal)
{
    const Vec3 seed = std::abs(normal.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return (seed - normal * seed.dot(normal)).normalised();
}

Curve readCurve(const json& node, const Place& place)
{
    if (!node.is_object())
        fail(place, "must be an object");
    Curve curve;
    curve.kind = code(node, place, "kind", kCurveKinds) + 1;
    if (curve.kind == voCurveLine)
    {
        checkMembers(node, place, {"kind", "start", "end"});
        curve.start = point(node, place, "start");
        curve.end = point(node, place, "end");
        curve.endParam = (curve.end - curve.start).length();
        if (curve.endParam <= kTolerance)
            fail(place.member("end"), "must not be the start point");
        return curve;
    }
    checkMembers(node, place, {"kind", "centre", "normal", "radius", "start", "end"});
    curve.centre = point(node, place, "centre");
    curve.normal = direction(node, place, "normal");
    curve.radius = positive(node, place, "radius");
    const bool hasStart = optional(node, "start") != nullptr;
    const bool hasEnd = optional(node, "end") != nullptr;
    if (hasStart != hasEnd)
        fail(place, std::string("missing member ") + (hasStart ? "\"end\"" : "\"start\"") +
                        " (an arc gives both ends, a closed circle may give neither)");
    if (!hasStart)
    {
        curve.xAxis = perpendicular(curve.normal);
        curve.start = curve.end = curve.centre + curve.xAxis * curve.radius;
        curve.endParam = 2 * std::numbers::pi;
        return curve;
    }
    curve.start = circlePoint(node, place, "start", curve);
    curve.end = circlePoint(node, place, "end", curve);
    const Vec3 toStart = curve.start - curve.centre;
    curve.xAxis = (toStart - curve.normal * toStart.dot(curve.normal)).normalised();
    if ((curve.end - curve.start).length() <= kTolerance)
    {
        curve.endParam = 2 * std::numbers::pi;
        return curve;
    }
    const Vec3 toEnd = curve.end - curve.centre;
    const double angle =
        std::atan2(curve.xAxis.cross(toEnd).dot(curve.normal), curve.xAxis.dot(toEnd));
    curve.endParam = angle > 0.0 ? angle : angle + 2 * std::numbers::pi;
    return curve;
}

class BodyReader
{
public:
    BodyReader(Body& body, LONG& nextId) : body_(body), nextId_(nextId) {}

    void read(const json& node, const Place& place)
    {
        checkMembers(node, place, {"faces", "edges", "recognition"});
        body_.id = nextId_++;
        const json& edges = requiredArray(node, place, "edges");
        const Place edgesPlace = place.member("edges");
        body_.edges.resize(edges.size());
        for (std::size_t i = 0; i < edges.size(); ++i)
            readEdge(edges[i], edgesPlace.item(i), body_.edges[i], static_cast<int>(i));

        const json& faces = requiredArray(node, place, "faces");
        const Place facesPlace = place.member("faces");
        body_.faces.resize(faces.size());
        for (std::size_t i = 0; i < faces.size(); ++i)
            readFace(faces[i], facesPlace.item(i), static_cast<int>(i));

        for (std::size_t i = 0; i < body_.edges.size(); ++i)
            if (body_.edges[i].coedges.empty())
                fail(edgesPlace.item(i), "edge " + inQuotes(body_.edges[i].recordId) +
                                             " is used by no loop of any face");

        if (const json* recognition = optional(node, "recognition"))
        {
            if (!recognition->is_object())
                fail(place.member("recognition"), "must be an object");
            body_.recognition = *recognition;
        }
    }

private:
    // Faces and edges of a body share one namespace of ids.
    std::string readId(const json& node, const Place& place)
    {
        const json& value = required(node, place, "id");
        auto id = RecordIdText(value);
        if (!id)
            fail(place.member("id"), "must be a non-empty string or an integer");
        if (body_.faceByRecordId.contains(*id) || body_.edgeByRecordId.contains(*id))
            fail(place.member("id"), "duplicate id " + inQuotes(*id));
        return std::move(*id);
    }

    void readEdge(const json& node, const Place& place, Edge& edge, int index)
    {
        checkMembers(node, place, {"id", "curve"});
        edge.recordId = readId(node, place);
        edge.id = nextId_++;
        edge.curve = readCurve(required(node, place, "curve"), place.member("curve"));
        body_.edgeByRecordId.emplace(edge.recordId, index);
    }

    void readFace(const json& node, const Place& place, int index)
    {
        checkMembers(node, place, {"id", "surface", "area", "loops"});
        Face& face = body_.faces[static_cast<std::size_t>(index)];
        face.recordId = readId(node, place);
        face.id = nextId_++;
        face.surface = readSurface(required(node, place, "surface"), place.member("surface"));
        face.area = nonNegative(node, place, "area");
        body_.faceByRecordId.emplace(face.recordId, index);
        if (const json* loops = optional(node, "loops"))
        {
            const Place loopsPlace = place.member("loops");
            if (!loops->is_array())
                fail(loopsPlace, "must be an array");
            for (std::size_t i = 0; i < loops->size(); ++i)
                readLoop((*loops)[i], loopsPlace.item(i), index);
        }
    }

    void readLoop(const json& node, const Place& place, int faceIndex)
    {
        checkMembers(node, place, {"kind", "coedges"});
        const int loopIndex = static_cast<int>(body_.loops.size());
        body_.loops.push_back({faceIndex, code(node, place, "kind", kLoopKinds), {}});
        body_.faces[static_cast<std::size_t>(faceIndex)].loops.push_back(loopIndex);

        const json& coedges = requiredArray(node, place, "coedges");
        const Place coedgesPlace = place.member("coedges");
        if (coedges.empty())
            fail(coedgesPlace, "must not be empty");
        for (std::size_t i = 0; i < coedges.size(); ++i)
            readCoedge(coedges[i], coedgesPlace.item(i), loopIndex);

        const auto& chain = body_.loops[static_cast<std::size_t>(loopIndex)].coedges;
        for (std::size_t i = 0; i < chain.size(); ++i)
        {
            const std::size_t next = (i + 1) % chain.size();
            const double gap = (coedgeStart(chain[next]) - coedgeEnd(chain[i])).length();
            if (gap > kTolerance)
                fail(coedgesPlace.item(next), "does not start where coedge " + std::to_string(i) +
                                                  " ends (" + std::to_string(gap) + " m apart)");
        }
    }

    void readCoedge(const json& node, const Place& place, int loopIndex)
    {
        const json* id = &node;
        Place idPlace = place;
        bool reversed = false;
        if (node.is_object())
        {
            checkMembers(node, place, {"edge", "reversed"});
            id = &required(node, place, "edge");
            idPlace = place.member("edge");
            if (const json* flag = optional(node, "reversed"))
            {
                if (!flag->is_boolean())
                    fail(place.member("reversed"), "must be true or false");
                reversed = flag->get<bool>();
            }
        }
        const auto recordId = RecordIdText(*id);
        if (!recordId)
            fail(idPlace, "must be an edge id (a non-empty string or an integer), or an object "
                          "with \"edge\" and \"reversed\"");
        const auto found = body_.edgeByRecordId.find(*recordId);
        if (found == body_.edgeByRecordId.end())
            fail(idPlace, "unknown edge " + inQuotes(*recordId));

        Edge& edge = body_.edges[static_cast<std::size_t>(found->second)];
        if (edge.coedges.size() == 2)
            fail(idPlace, "edge " + inQuotes(*recordId) + " is already used by two coedges");
        const int coedgeIndex = static_cast<int>(body_.coedges.size());
        body_.coedges.push_back({found->second, loopIndex, reversed});
        body_.loops[static_cast<std::size_t>(loopIndex)].coedges.push_back(coedgeIndex);
        edge.coedges.push_back(coedgeIndex);

        const int faceIndex = body_.loops[static_cast<std::size_t>(loopIndex)].face;
        if (edge.faces.empty() || edge.faces.front() != faceIndex)
            edge.faces.push_back(faceIndex);
        auto& faceEdges = body_.faces[static_cast<std::size_t>(faceIndex)].edges;
        if (edge.coedges.size() == 1 || edge.faces.size() == 2)
            faceEdges.push_back(found->second);
    }

    Vec3 coedgeStart(int coedge) const
    {
        const Coedge& use = body_.coedges[static_cast<std::size_t>(coedge)];
        const Curve& curve = body_.edges[static_cast<std::size_t>(use.edge)].curve;
        return use.reversed ? curve.end : curve.start;
    }

    Vec3 coedgeEnd(int coedge) const
    {
        const Coedge& use = body_.coedges[static_cast<std::size_t>(coedge)];
        const Curve& curve = body_.edges[static_cast<std::size_t>(use.edge)].curve;
        return use.reversed ? curve.start : curve.end;
    }

    Body& body_;
    LONG& nextId_;
};

PartModel readPart(const json& root)
{
    const Place top;
    checkMembers(root, top, {"units", "bodies"});
    PartModel part;
    readUnits(required(root, top, "units"), top.member("units"), part);
    const json& bodies = requiredArray(root, top, "bodies");
    const Place bodiesPlace = top.member("bodies");
    part.bodies.resize(bodies.size());
    LONG nextId = 1;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        BodyReader(part.bodies[i], nextId).read(bodies[i], bodiesPlace.item(i));
    return part;
}

std::string readText(const std::filesystem::path& file)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                                                 &std::fclose);
    if (!stream)
        throw PartFileError(file.string() + ": cannot open the file: " + std::strerror(errno));
    std::string text;
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0)
        text.append(buffer, count);
    if (std::ferror(stream.get()))
        throw PartFileError(file.string() + ": cannot read the file: " + std::strerror(errno));
    return text;
}

// "line L, column C: what" from the parser's message, which carries the position.
std::string syntaxFault(const json::parse_error& error)
{
    const std::string_view message = error.what();
    constexpr std::string_view marker = "parse error at ";
    const auto at = message.find(marker);
    if (at == std::string_view::npos)
        return std::string(message);
    return std::string(message.substr(at + marker.size()));
}
} // namespace

PartModel ReadPartFile(const std::filesystem::path& file)
{
    const std::string text = readText(file);
    json root;
    try
    {
        root = json::parse(text);
    }
    catch (const json::parse_error& error)
    {
        throw PartFileError(file.string() + ": " + syntaxFault(error));
    }
    try
    {
        return readPart(root);
    }
    catch (const Fault& fault)
    {
        const std::string where = fault.pointer.empty() ? "top level" : fault.pointer;
        throw PartFileError(file.string() + ": " + where + ": " + fault.message);
    }
}
} // namespace vortell
