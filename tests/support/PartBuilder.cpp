/*
 * Turns faces described by loops of points into the JSON of a part file. Plane, Cylinder and Cone
 * pass their loops to Loop, whose steps go through Coedge; that finds an edge made earlier or adds
 * a new one, which is how neighbouring faces come to share edges. AddFace stores the face with its
 * area, measured by LoopArea for planes and given by the caller for curved faces.
 * PartBuilder::Json collects the bodies as they stand when it is called, so geometry and records
 * have to be complete by then.
 */
#include "PartBuilder.h"

#include <numbers>

namespace qelvane::test
{
namespace
{
using nlohmann::json;

// Serves as a distance in metres in Same and as an angle in radians in Sweep.
constexpr double kSame = 1e-9;

bool Same(const Vec& a, const Vec& b)
{
    return (a - b).length() < kSame;
}

// The angle from a to b about the normal, counter-clockwise, in (0, 2 pi]; a full turn when
// they coincide.
double Sweep(const Vec& centre, const Vec& normal, const Vec& a, const Vec& b)
{
    const Vec u = (a - centre).unit(), w = normal.unit();
    const Vec v = w.cross(u);
    const Vec d = b - centre;
    double angle = std::atan2(d.dot(v), d.dot(u));
    // atan2 gives -pi to pi. A quarter turn the other way, -pi/2, becomes 3 pi/2, and a zero
    // angle, give or take rounding, becomes the full circle.
    if (angle <= kSame)
        angle += 2 * std::numbers::pi;
    return angle;
}

// Points along the loop, arcs cut finely, for measuring.
std::vector<Vec> Outline(const LoopPath& path)
{
    std::vector<Vec> points;
    Vec at = path.start;
    for (const LoopStep& step : path.steps)
    {
        // A step adds its start and leaves its end to the next step, so joints are not doubled;
        // LoopArea joins the last point to the first.
        points.push_back(at);
        if (step.arc)
        {
            const double sweep = Sweep(step.centre, step.normal, at, step.to);
            const Vec u = at - step.centre, w = step.normal.unit();
            const Vec v = w.cross(u);
            // A full circle cut into 720 chords measures about 0.0013 percent too small.
            const int pieces = 720;
            for (int i = 1; i < pieces; ++i)
            {
                const double a = sweep * i / pieces;
                points.push_back(step.centre + u * std::cos(a) + v * std::sin(a));
            }
        }
        at = step.to;
    }
    return points;
}
} // namespace

double LoopArea(const LoopPath& path, Vec normal)
{
    const std::vector<Vec> points = Outline(path);
    Vec sum;
    // Half the summed cross products of neighbouring points, taken along the normal, is the area.
    // abs makes it independent of the loop's direction.
    for (std::size_t i = 0; i < points.size(); ++i)
        sum = sum + points[i].cross(points[(i + 1) % points.size()]);
    return std::abs(sum.dot(normal.unit())) / 2;
}

json BodyBuilder::Coedge(const Vec& from, const LoopStep& step)
{
    for (const Edge& edge : m_edges)
    {
        // The radius needs no check, since it follows from the centre and the end points compared
        // below.
        if (edge.arc != step.arc || (step.arc && !Same(edge.centre, step.centre)))
            continue;
        // An arc from a to b about n is the one from b to a about -n. For a closed circle the end
        // points are the same both ways, so the normal alone decides.
        const bool sameWay = !step.arc || Same(edge.normal, step.normal.unit());
        const bool otherWay = !step.arc || Same(edge.normal, -step.normal.unit());
        if (sameWay && Same(edge.start, from) && Same(edge.end, step.to))
            return {{"edge", edge.id}, {"reversed", false}};
        if (otherWay && Same(edge.start, step.to) && Same(edge.end, from))
            return {{"edge", edge.id}, {"reversed", true}};
    }
    // The first use sets the edge's direction; later uses are forward or reversed against it. Ids
    // count up from e1 within the body.
    Edge edge{"e" + std::to_string(m_edges.size() + 1), step.arc, from, step.to, step.centre,
              step.arc ? step.normal.unit() : Vec{}};
    m_edges.push_back(edge);
    return {{"edge", edge.id}, {"reversed", false}};
}

json BodyBuilder::Loop(const LoopPath& path, const char* kind)
{
    json coedges = json::array();
    Vec at = path.start;
    for (const LoopStep& step : path.steps)
    {
        coedges.push_back(Coedge(at, step));
        at = step.to;
    }
    return {{"kind", kind}, {"coedges", coedges}};
}

std::string BodyBuilder::AddFace(const std::string& id, json surface, double area, json loops)
{
    m_faces.push_back({{"id", id}, {"area", area}, {"surface", surface}, {"loops", loops}});
    return id;
}

std::string BodyBuilder::Plane(const std::string& id, Vec normal, const LoopPath& outer,
                               const std::vector<LoopPath>& inner)
{
    json loops = json::array({Loop(outer, "outer")});
    double area = LoopArea(outer, normal);
    for (const LoopPath& hole : inner)
    {
        loops.push_back(Loop(hole, "inner"));
        area -= LoopArea(hole, normal);
    }
    return AddFace(id,
                   {{"kind", "plane"}, {"point", outer.start.json()}, {"normal", normal.json()}},
                   area, loops);
}

std::string BodyBuilder::Cylinder(const std::string& id, Vec axisPoint, Vec axis, double radius,
                                  double area, const std::vector<LoopPath>& outer)
{
    // A curved face may have several outer loops, such as the two end circles of a full cylinder.
    json loops = json::array();
    for (const LoopPath& loop : outer)
        loops.push_back(Loop(loop, "outer"));
    return AddFace(id,
                   {{"kind", "cylinder"},
                    {"point", axisPoint.json()},
                    {"axis", axis.json()},
                    {"radius", radius}},
                   area, loops);
}

std::string BodyBuilder::Cone(const std::string& id, Vec axisPoint, Vec axis, double radius,
                              double halfAngle, double area, const std::vector<LoopPath>& outer)
{
    json loops = json::array();
    for (const LoopPath& loop : outer)
        loops.push_back(Loop(loop, "outer"));
    return AddFace(id,
                   {{"kind", "cone"},
                    {"point", axisPoint.json()},
                    {"axis", axis.json()},
                    {"radius", radius},
                    {"halfAngle", halfAngle}},
                   area, loops);
}

void BodyBuilder::AddInnerLoop(const std::string& face, const LoopPath& loop)
{
    // The face must be a plane, since the area is measured with its surface normal. An unknown id
    // leaves the body unchanged.
    for (json& entry : m_faces)
    {
        if (entry["id"] != face)
            continue;
        const json& normal = entry["surface"]["normal"];
        entry["loops"].push_back(Loop(loop, "inner"));
        entry["area"] = entry["area"].get<double>() -
                        LoopArea(loop, {normal[0].get<double>(), normal[1].get<double>(),
                                        normal[2].get<double>()});
        return;
    }
}

json& BodyBuilder::Recognition(const std::string& family)
{
    // The first call for a family creates its entry as null, and from then on Json writes a
    // recognition member.
    return m_recognition[family];
}

json BodyBuilder::Json() const
{
    json edges = json::array();
    for (const Edge& edge : m_edges)
    {
        json curve = {{"kind", edge.arc ? "circle" : "line"}};
        if (edge.arc)
        {
            curve["centre"] = edge.centre.json();
            curve["normal"] = edge.normal.json();
            curve["radius"] = (edge.start - edge.centre).length();
        }
        curve["start"] = edge.start.json();
        curve["end"] = edge.end.json();
        edges.push_back({{"id", edge.id}, {"curve", curve}});
    }
    json body = {{"edges", edges}, {"faces", m_faces}};
    if (!m_recognition.empty())
        body["recognition"] = m_recognition;
    // These come last, so a Member named edges, faces or recognition replaces the built one.
    for (const auto& [name, value] : m_extra.items())
        body[name] = value;
    return body;
}

// The unit and the decimals are just recorded in the part; they do not scale the coordinates.
PartBuilder::PartBuilder(std::string lengthUnit, int lengthDecimals)
    : m_lengthUnit(std::move(lengthUnit)), m_lengthDecimals(lengthDecimals)
{
}

BodyBuilder& PartBuilder::AddBody()
{
    // The bodies lie in a vector, so another AddBody may invalidate this reference; finish one
    // body before adding the next.
    return m_bodies.emplace_back();
}

json PartBuilder::Json() const
{
    json bodies = json::array();
    for (const BodyBuilder& body : m_bodies)
        bodies.push_back(body.Json());
    json part = {
        {"units",
         {{"length", m_lengthUnit}, {"angle", "degrees"}, {"lengthDecimals", m_lengthDecimals}}},
        {"bodies", bodies}};
    if (!m_features.empty())
        part["features"] = m_features;
    return part;
}
} // namespace qelvane::test
