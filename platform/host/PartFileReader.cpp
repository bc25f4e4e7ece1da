#include "PartFileReader.h"

#include "MarkupReader.h"
#include "PartTreeBuilder.h"
#include "RecordId.h"
#include "SurfaceGeometry.h"
#include "vortell/JsonRead.h"

#include <win32/utf8.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <numbers>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using nlohmann::json;

namespace vortell
{
namespace
{
constexpr int kMaxDecimalPlaces = 8;

double number(const json& node, const JsonPlace& place, std::string_view name)
{
    return Number(Required(node, place, name), place.member(name));
}

double positive(const json& node, const JsonPlace& place, std::string_view name)
{
    const double value = number(node, place, name);
    if (!(value > 0.0))
        FailAt(place.member(name), "must be greater than 0");
    return value;
}

double nonNegative(const json& node, const JsonPlace& place, std::string_view name)
{
    return NonNegative(Required(node, place, name), place.member(name));
}

Vec3 point(const json& node, const JsonPlace& place, std::string_view name)
{
    const auto [x, y, z] = Vector(Required(node, place, name), place.member(name));
    return {x, y, z};
}

Vec3 direction(const json& node, const JsonPlace& place, std::string_view name)
{
    const auto [x, y, z] = Direction(Required(node, place, name), place.member(name));
    return {x, y, z};
}

template <std::size_t N>
LONG code(const json& node, const JsonPlace& place, std::string_view name,
          const std::array<std::string_view, N>& names)
{
    return NamedCode(node, place, name, names);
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
// The kernel families whose records a body may carry.
constexpr std::array<std::string_view, 3> kKernelFamilies = {"machining", "sheetMetal", "moulding"};

// A non-empty string, such as a feature's type name.
std::wstring typeName(const json& node, const JsonPlace& place, std::string_view name)
{
    const std::string_view text = RequiredString(node, place, name);
    if (text.empty())
        FailAt(place.member(name), "must not be empty");
    return win32::fromUtf8(text);
}

// The faces a feature names, by their ids in the feature's body.
std::vector<FaceRef> featureFaces(const json& node, const JsonPlace& place, std::string_view name,
                                  const std::vector<Body>& bodies, int body)
{
    std::vector<FaceRef> faces;
    const json* ids = OptionalArray(node, place, name);
    if (ids == nullptr)
        return faces;
    const JsonPlace idsPlace = place.member(name);
    for (std::size_t i = 0; i < ids->size(); ++i)
    {
        const std::optional<std::string> id = RecordIdText((*ids)[i]);
        const auto& byId = bodies[static_cast<std::size_t>(body)].byRecordId;
        const auto found = id ? byId.find(*id) : byId.end();
        if (found == byId.end() || found->second.kind != voEntityFace)
            FailAt(idsPlace.item(i), "unknown face " + Quoted(id.value_or((*ids)[i].dump())));
        faces.push_back({body, found->second.index});
    }
    return faces;
}

FeatureRecord readFeature(const json& node, const JsonPlace& place, const MarkupReader& markup,
                          const std::vector<Body>& bodies)
{
    CheckMembers(
        node, place,
        {"type", "subFeatures", "dimensions", "body", "madeFaces", "changedFaces", "holeStandard"});
    FeatureRecord feature{typeName(node, place, "type"), {}, markup.readDimensions(node, place)};
    int body = 0;
    if (const json* index = Optional(node, "body"))
    {
        if (!index->is_number_integer() || index->get<std::int64_t>() < 0 ||
            index->get<std::int64_t>() >= static_cast<std::int64_t>(bodies.size()))
            FailAt(place.member("body"), "must be the index of one of the part's bodies");
        body = static_cast<int>(index->get<std::int64_t>());
    }
    if (!bodies.empty())
    {
        feature.madeFaces = featureFaces(node, place, "madeFaces", bodies, body);
        feature.changedFaces = featureFaces(node, place, "changedFaces", bodies, body);
    }
    else if (Optional(node, "madeFaces") || Optional(node, "changedFaces"))
        FailAt(place, "names faces of a part without bodies");
    if (const json* standard = Optional(node, "holeStandard"))
    {
        if (!standard->is_number_integer() || standard->get<std::int64_t>() < 0 ||
            standard->get<std::int64_t>() > 1000)
            FailAt(place.member("holeStandard"), "must be a whole number from 0 to 1000");
        feature.holeStandard = static_cast<LONG>(standard->get<std::int64_t>());
    }
    if (const json* subFeatures = OptionalArray(node, place, "subFeatures"))
    {
        const JsonPlace subPlace = place.member("subFeatures");
        for (std::size_t i = 0; i < subFeatures->size(); ++i)
            feature.subFeatures.push_back(
                readFeature((*subFeatures)[i], subPlace.item(i), markup, bodies));
    }
    return feature;
}

SheetMetalConversion readSheetMetalConversion(const json& node, const JsonPlace& place)
{
    CheckMembers(node, place, {"flattens", "bends"});
    SheetMetalConversion conversion;
    if (const json* flattens = Optional(node, "flattens"))
    {
        if (!flattens->is_boolean())
            FailAt(place.member("flattens"), "must be true or false");
        conversion.flattens = flattens->get<bool>();
    }
    if (const json* bends = OptionalArray(node, place, "bends"))
    {
        const JsonPlace bendsPlace = place.member("bends");
        for (std::size_t i = 0; i < bends->size(); ++i)
        {
            const json& bend = (*bends)[i];
            if (!bend.is_string() || bend.get_ref<const std::string&>().empty())
                FailAt(bendsPlace.item(i), "must be a feature type name (a non-empty string)");
            conversion.bends.push_back(win32::fromUtf8(bend.get_ref<const std::string&>()));
        }
    }
    return conversion;
}

SHORT decimalPlaces(const json& node, const JsonPlace& place, std::string_view name)
{
    const json* value = Optional(node, name);
    if (value == nullptr)
        return 2;
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > kMaxDecimalPlaces)
        FailAt(place.member(name),
               "must be a whole number from 0 to " + std::to_string(kMaxDecimalPlaces));
    return static_cast<SHORT>(value->get<std::int64_t>());
}

void readUnits(const json& node, const JsonPlace& place, PartModel& part)
{
    CheckMembers(node, place, {"length", "angle", "lengthDecimals", "angleDecimals"});
    part.lengthUnit = code(node, place, "length", kLengthUnits);
    part.angleUnit = code(node, place, "angle", kAngleUnits);
    part.lengthDecimals = decimalPlaces(node, place, "lengthDecimals");
    part.angleDecimals = decimalPlaces(node, place, "angleDecimals");
}

Surface readSurface(const json& node, const JsonPlace& place)
{
    if (!node.is_object())
        FailAt(place, "must be an object");
    Surface surface;
    surface.kind = code(node, place, "kind", kSurfaceKinds) + 1;
    switch (surface.kind)
    {
    case voSurfacePlane:
        CheckMembers(node, place, {"kind", "point", "normal"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "normal");
        break;
    case voSurfaceCylinder:
        CheckMembers(node, place, {"kind", "point", "axis", "radius"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "axis");
        surface.radius = positive(node, place, "radius");
        break;
    case voSurfaceCone:
        CheckMembers(node, place, {"kind", "point", "axis", "radius", "halfAngle"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "axis");
        surface.radius = nonNegative(node, place, "radius");
        surface.halfAngle = positive(node, place, "halfAngle");
        if (surface.halfAngle >= std::numbers::pi / 2)
            FailAt(place.member("halfAngle"), "must be less than pi/2");
        break;
    case voSurfaceSphere:
        CheckMembers(node, place, {"kind", "centre", "radius"});
        surface.point = point(node, place, "centre");
        surface.radius = positive(node, place, "radius");
        break;
    case voSurfaceTorus:
        CheckMembers(node, place, {"kind", "centre", "axis", "majorRadius", "minorRadius"});
        surface.point = point(node, place, "centre");
        surface.axis = direction(node, place, "axis");
        surface.radius = positive(node, place, "majorRadius");
        surface.minorRadius = positive(node, place, "minorRadius");
        break;
    case voSurfaceRevolution:
        CheckMembers(node, place, {"kind", "point", "axis"});
        surface.point = point(node, place, "point");
        surface.axis = direction(node, place, "axis");
        break;
    }
    return surface;
}

// A point of a circle: in its plane and at its radius.
Vec3 circlePoint(const json& node, const JsonPlace& place, std::string_view name,
                 const Curve& circle)
{
    const Vec3 p = point(node, place, name);
    const Vec3 offset = p - circle.centre;
    if (std::abs(offset.dot(circle.normal)) > kLengthTolerance ||
        std::abs(offset.length() - circle.radius) > kLengthTolerance)
        FailAt(place.member(name), "is not on the circle");
    return p;
}

Curve readCurve(const json& node, const JsonPlace& place)
{
    if (!node.is_object())
        FailAt(place, "must be an object");
    Curve curve;
    curve.kind = code(node, place, "kind", kCurveKinds) + 1;
    if (curve.kind == voCurveLine)
    {
        CheckMembers(node, place, {"kind", "start", "end"});
        curve.start = point(node, place, "start");
        curve.end = point(node, place, "end");
        curve.endParam = (curve.end - curve.start).length();
        if (curve.endParam <= kLengthTolerance)
            FailAt(place.member("end"), "must not be the start point");
        return curve;
    }
    CheckMembers(node, place, {"kind", "centre", "normal", "radius", "start", "end"});
    curve.centre = point(node, place, "centre");
    curve.normal = direction(node, place, "normal");
    curve.radius = positive(node, place, "radius");
    const bool hasStart = Optional(node, "start") != nullptr;
    const bool hasEnd = Optional(node, "end") != nullptr;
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
    const Vec3 start = circlePoint(node, place, "start", curve);
    curve.setArcEnds(start, circlePoint(node, place, "end", curve));
    return curve;
}

// One body, read as the parser meets it: each edge and face as soon as it is complete
// (a face waits for the edges when the file gives them later), the rest when the body ends.
class BodyReader
{
public:
    BodyReader(std::size_t index, LONG& nextId) : m_index(index), m_nextId(nextId)
    {
        m_body.id = m_nextId++;
    }

    std::size_t index() const { return m_index; }

    void readEdge(const json& node, const JsonPlace& place)
    {
        CheckMembers(node, place, {"id", "curve"});
        const int index = static_cast<int>(m_body.edges.size());
        registerId(node, place, {voEntityEdge, index});
        Edge& edge = m_body.edges.emplace_back();
        edge.id = m_nextId++;
        edge.curve = readCurve(Required(node, place, "curve"), place.member("curve"));
    }

    void edgesEnded() { m_edgesRead = true; }

    // False when the face has to wait for the edges.
    bool readFaceNow(const json& node, const JsonPlace& place)
    {
        if (!m_edgesRead)
            return false;
        readFace(node, place);
        return true;
    }

    // The body's node holds what was not read yet: its members and the faces that waited.
    Body finish(json& node, const JsonPlace& place)
    {
        CheckMembers(node, place, {"faces", "edges", "recognition", "sheetMetalConversion"});
        RequiredArray(node, place, "edges");
        const json& faces = RequiredArray(node, place, "faces");
        const JsonPlace facesPlace = place.member("faces");
        for (std::size_t i = 0; i < faces.size(); ++i)
            readFace(faces[i], facesPlace.item(i));

        const JsonPlace edgesPlace = place.member("edges");
        for (std::size_t i = 0; i < m_body.edges.size(); ++i)
            if (m_body.edges[i].coedges.empty())
                FailAt(edgesPlace.item(i), "edge " + Quoted(edgeRecordId(static_cast<int>(i))) +
                                               " is used by no loop of any face");

        const auto recognition = node.find("recognition");
        if (recognition != node.end())
        {
            CheckMembers(*recognition, place.member("recognition"), {}, kKernelFamilies);
            m_body.recognition = std::move(*recognition);
        }
        if (const json* conversion = Optional(node, "sheetMetalConversion"))
            m_body.sheetMetalConversion =
                readSheetMetalConversion(*conversion, place.member("sheetMetalConversion"));
        return std::move(m_body);
    }

private:
    void registerId(const json& node, const JsonPlace& place, BodyEntity entity)
    {
        auto id = RecordIdText(Required(node, place, "id"));
        if (!id)
            FailAt(place.member("id"), "must be a non-empty string or an integer");
        // try_emplace leaves the id alone when it is taken.
        if (!m_body.byRecordId.try_emplace(std::move(*id), entity).second)
            FailAt(place.member("id"), "duplicate id " + Quoted(*id));
    }

    // Only a fault needs the id of an edge, so the edges do not keep theirs.
    const std::string& edgeRecordId(int index) const
    {
        const auto found = std::ranges::find_if(
            m_body.byRecordId, [&](const auto& entry)
            { return entry.second.kind == voEntityEdge && entry.second.index == index; });
        return found->first;
    }

    void readFace(const json& node, const JsonPlace& place)
    {
        CheckMembers(node, place, {"id", "surface", "area", "loops"});
        const int index = static_cast<int>(m_body.faces.size());
        registerId(node, place, {voEntityFace, index});
        Face& face = m_body.faces.emplace_back();
        face.id = m_nextId++;
        face.surface = readSurface(Required(node, place, "surface"), place.member("surface"));
        face.area = nonNegative(node, place, "area");
        if (const json* loops = OptionalArray(node, place, "loops"))
        {
            const JsonPlace loopsPlace = place.member("loops");
            for (std::size_t i = 0; i < loops->size(); ++i)
                readLoop((*loops)[i], loopsPlace.item(i), index);
        }
    }

    void readLoop(const json& node, const JsonPlace& place, int faceIndex)
    {
        CheckMembers(node, place, {"kind", "coedges"});
        const int loopIndex = static_cast<int>(m_body.loops.size());
        m_body.loops.push_back({faceIndex, code(node, place, "kind", kLoopKinds), {}});
        m_body.faces[static_cast<std::size_t>(faceIndex)].loops.push_back(loopIndex);

        const json& coedges = RequiredArray(node, place, "coedges");
        const JsonPlace coedgesPlace = place.member("coedges");
        if (coedges.empty())
            FailAt(coedgesPlace, "must not be empty");
        for (std::size_t i = 0; i < coedges.size(); ++i)
            readCoedge(coedges[i], coedgesPlace.item(i), loopIndex);

        const auto& chain = m_body.loops[static_cast<std::size_t>(loopIndex)].coedges;
        for (std::size_t i = 0; i < chain.size(); ++i)
        {
            const std::size_t next = (i + 1) % chain.size();
            const double gap = (coedgeStart(chain[next]) - coedgeEnd(chain[i])).length();
            if (gap > kLengthTolerance)
                FailAt(coedgesPlace.item(next), "does not start where coedge " + std::to_string(i) +
                                                    " ends (" + std::to_string(gap) + " m apart)");
        }
    }

    void readCoedge(const json& node, const JsonPlace& place, int loopIndex)
    {
        const json* id = &node;
        JsonPlace idPlace = place;
        bool reversed = false;
        if (node.is_object())
        {
            CheckMembers(node, place, {"edge", "reversed"});
            id = &Required(node, place, "edge");
            idPlace = place.member("edge");
            reversed = Flag(node, place, "reversed");
        }
        const auto recordId = RecordIdText(*id);
        if (!recordId)
            FailAt(idPlace, "must be an edge id (a non-empty string or an integer), or an object "
                            "with \"edge\" and \"reversed\"");
        const auto found = m_body.byRecordId.find(*recordId);
        if (found == m_body.byRecordId.end() || found->second.kind != voEntityEdge)
            FailAt(idPlace, "unknown edge " + Quoted(*recordId));
        const int edgeIndex = found->second.index;

        Edge& edge = m_body.edges[static_cast<std::size_t>(edgeIndex)];
        if (edge.coedges.size() == 2)
            FailAt(idPlace, "edge " + Quoted(*recordId) + " is already used by two coedges");
        // A loop passes an edge once, or a seam once each way; a closed curve closes it alone.
        for (const int earlier : edge.coedges)
        {
            const Coedge& use = m_body.coedges[static_cast<std::size_t>(earlier)];
            if (use.loop == loopIndex && (use.reversed == reversed || isClosed(edge.curve)))
                FailAt(idPlace, "the loop already runs along edge " + Quoted(*recordId) +
                                    (use.reversed == reversed ? " in this direction" : ""));
        }
        const int coedgeIndex = static_cast<int>(m_body.coedges.size());
        m_body.coedges.push_back({edgeIndex, loopIndex, reversed});
        m_body.loops[static_cast<std::size_t>(loopIndex)].coedges.push_back(coedgeIndex);
        edge.coedges.push_back(coedgeIndex);

        const int faceIndex = m_body.loops[static_cast<std::size_t>(loopIndex)].face;
        if (edge.faces.empty() || edge.faces.front() != faceIndex)
            edge.faces.push_back(faceIndex);
        auto& faceEdges = m_body.faces[static_cast<std::size_t>(faceIndex)].edges;
        if (edge.coedges.size() == 1 || edge.faces.size() == 2)
            faceEdges.push_back(edgeIndex);
    }

    static bool isClosed(const Curve& curve)
    {
        return (curve.end - curve.start).length() <= kLengthTolerance;
    }

    Vec3 coedgeStart(int coedge) const
    {
        const Coedge& use = m_body.coedges[static_cast<std::size_t>(coedge)];
        const Curve& curve = m_body.edges[static_cast<std::size_t>(use.edge)].curve;
        return use.reversed ? curve.end : curve.start;
    }

    Vec3 coedgeEnd(int coedge) const
    {
        const Coedge& use = m_body.coedges[static_cast<std::size_t>(coedge)];
        const Curve& curve = m_body.edges[static_cast<std::size_t>(use.edge)].curve;
        return use.reversed ? curve.start : curve.end;
    }

    std::size_t m_index;
    LONG& m_nextId;
    Body m_body;
    bool m_edgesRead = false;
};

// Takes the bodies' edges, faces and whole bodies out of the tree as the parser completes
// them; the rest of the document is read from what remains of the tree at the end.
class PartReader final : public PartTreeBuilder::Sink
{
public:
    bool take(const JsonPlace& place, std::size_t depth, json& value) override
    {
        switch (depth)
        {
        case 2:
            if (!isBody(place))
                return false;
            m_bodies.push_back(body(place.index).finish(value, place));
            m_reader.reset();
            return true;
        case 3:
            if (place.key == "edges" && value.is_array() && isBody(*place.parent))
                body(place.parent->index).edgesEnded();
            return false;
        case 4:
            if (!place.isIndex || place.parent->isIndex || !isBody(*place.parent->parent))
                return false;
            if (place.parent->key == "edges")
            {
                body(place.parent->parent->index).readEdge(value, place);
                return true;
            }
            return place.parent->key == "faces" &&
                   body(place.parent->parent->index).readFaceNow(value, place);
        default:
            return false;
        }
    }

    PartModel finish(const json& root)
    {
        const JsonPlace top;
        CheckMembers(root, top, {"units", "bodies", "features"}, kMarkupMembers);
        PartModel part;
        readUnits(Required(root, top, "units"), top.member("units"), part);
        RequiredArray(root, top, "bodies");
        part.bodies = std::move(m_bodies);
        MarkupReader markup(root, top, m_nextId);
        if (const json* features = OptionalArray(root, top, "features"))
        {
            const JsonPlace featuresPlace = top.member("features");
            for (std::size_t i = 0; i < features->size(); ++i)
                part.features.push_back(
                    readFeature((*features)[i], featuresPlace.item(i), markup, part.bodies));
        }
        part.markup = markup.finish();
        return part;
    }

private:
    // An element of the top level's "bodies" (a place at depth 2).
    static bool isBody(const JsonPlace& place)
    {
        return place.isIndex && !place.parent->isIndex && place.parent->key == "bodies";
    }

    BodyReader& body(std::size_t index)
    {
        if (!m_reader || m_reader->index() != index)
            m_reader.emplace(index, m_nextId);
        return *m_reader;
    }

    LONG m_nextId = 1;
    std::optional<BodyReader> m_reader;
    std::vector<Body> m_bodies;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The part file opened for reading. Opening does not wait for a writer of a FIFO, and
// anything but a regular file (a FIFO, a device, a folder) is refused before it is read.
File OpenPartFile(const std::filesystem::path& file)
{
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw PartFileError(file.string() + ": cannot open the file: " + std::strerror(errno));
    struct stat status = {};
    if (fstat(fd, &status) != 0)
    {
        const int failure = errno;
        close(fd);
        throw PartFileError(file.string() + ": cannot open the file: " + std::strerror(failure));
    }
    if (!S_ISREG(status.st_mode))
    {
        close(fd);
        throw PartFileError(file.string() + ": is not a regular file");
    }
    const int flags = fcntl(fd, F_GETFL);
    File stream(flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb")
                                                                           : nullptr,
                &std::fclose);
    if (!stream)
    {
        const int failure = errno;
        close(fd);
        throw PartFileError(file.string() + ": cannot open the file: " + std::strerror(failure));
    }
    return stream;
}
} // namespace

PartModel ReadPartFile(const std::filesystem::path& file)
{
    const File stream = OpenPartFile(file);
    try
    {
        json root;
        PartReader reader;
        PartTreeBuilder builder(root, reader);
        const bool parsed = json::sax_parse(stream.get(), &builder);
        // A read error ends the input early, so it comes before what the parser made of that.
        if (std::ferror(stream.get()))
            throw PartFileError(file.string() + ": cannot read the file: " + std::strerror(errno));
        if (!parsed)
            throw PartFileError(file.string() + ": " + builder.syntaxError());
        return reader.finish(root);
    }
    catch (const JsonFault& fault)
    {
        const std::string where = fault.place.empty() ? "top level" : fault.place;
        throw PartFileError(file.string() + ": " + where + ": " + fault.message);
    }
}
} // namespace vortell
