/*
 * Builds the JSON description of a turned part and runs the machining recognizer over it. Profile
 * segments and feature records come first; TurnedPart then gathers the face ids they name, gives
 * each a plane face beside the fixed cylinder and wraps everything as one body. RecognisedPart
 * opens that JSON, hands host and body to the recognizer and holds the resulting document until
 * its destructor passes it to Terminate.
 */
#include "TurnedPart.h"

#include <RavenstokExports.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace turned_part
{
namespace
{
json Point(double r, double z)
{
    return {r, 0.0, z};
}

json Segment(const std::string& face, int curveType, double r0, double z0, double r1, double z1)
{
    return {
        {"face", face}, {"curveType", curveType}, {"start", Point(r0, z0)}, {"end", Point(r1, z1)}};
}

json PlaneFace(const std::string& id)
{
    return {{"id", id},
            {"area", 0.0001},
            {"surface", {{"kind", "plane"}, {"point", {0, 0, 0}}, {"normal", {0, 0, 1}}}}};
}

// Follows blockFeatures into nested records to any depth. A record with neither key adds nothing,
// and the set keeps a face that several records name from being made twice.
void CollectFaces(const json& record, std::set<std::string>& faces)
{
    if (record.contains("faces"))
        for (const json& face : record["faces"])
            faces.insert(face.get<std::string>());
    if (record.contains("blockFeatures"))
        for (const json& feature : record["blockFeatures"])
            CollectFaces(feature, faces);
}
} // namespace

json Line(const std::string& face, double r0, double z0, double r1, double z1)
{
    return Segment(face, 0, r0, z0, r1, z1);
}

json Arc(const std::string& face, double r0, double z0, double rm, double zm, double r1, double z1)
{
    json arc = Segment(face, 1, r0, z0, r1, z1);
    arc["intermediate"] = Point(rm, zm);
    return arc;
}

json QuarterArc(const std::string& face, double r0, double z0, double radius)
{
    // The sine and cosine of 45 degrees, which put the intermediate point halfway round the arc.
    // From (0.02, 0.01) with radius 0.005, the centre is at r = 0.015, the arc passes (0.01854,
    // 0.01354) and it ends at (0.015, 0.015).
    const double half = 0.70710678118654752;
    const double centreR = r0 - radius;
    return Arc(face, r0, z0, centreR + radius * half, z0 + radius * half, centreR, z0 + radius);
}

json TurnFeature(int type, const std::vector<std::string>& faces, json members)
{
    members["type"] = type;
    members["faces"] = faces;
    // Types 18 and 28 lie outside these ranges and get no default axis. An axis given in members
    // is kept, whereas type and faces in members are overwritten above.
    const bool turns = type == 17 || (type >= 19 && type <= 27) || type == 29;
    if (turns && !members.contains("turnAxis"))
        members["turnAxis"] = {0, 0, 1};
    return members;
}

json TurnedPart(const std::vector<json>& features, const std::vector<json>& profiles,
                const std::string& lengthUnit)
{
    const json axis = {0, 0, 1};
    json edges = json::array();
    for (const auto& [id, z] : {std::pair{"axis-low", 0.0}, std::pair{"axis-high", 0.1}})
        edges.push_back(
            {{"id", id},
             {"curve",
              {{"kind", "circle"}, {"centre", {0, 0, z}}, {"normal", axis}, {"radius", 0.02}}}});
    // The area is that of the cylinder's side, 2π × 0.02 × 0.1 ≈ 0.0126, and so must follow the
    // radius and the two z values of the circles.
    json faces = json::array(
        {{{"id", "axis-shaft"},
          {"area", 0.0126},
          {"surface",
           {{"kind", "cylinder"}, {"point", {0, 0, 0}}, {"axis", axis}, {"radius", 0.02}}},
          {"loops",
           {{{"kind", "outer"}, {"coedges", {"axis-low"}}},
            {{"kind", "outer"}, {"coedges", {"axis-high"}}}}}}});
    std::set<std::string> named;
    for (const json& feature : features)
        CollectFaces(feature, named);
    for (const json& profile : profiles)
        named.insert(profile["face"].get<std::string>());
    for (const std::string& id : named)
        faces.push_back(PlaneFace(id));
    const json millTurn = {
        {"regions", {json::object()}}, {"features", features}, {"profiles", profiles}};
    return {{"units", {{"length", lengthUnit}, {"angle", "degrees"}}},
            {"bodies",
             {{{"edges", edges},
               {"faces", faces},
               {"recognition", {{"machining", {{"millTurn", millTurn}}}}}}}}};
}

RecognisedPart::RecognisedPart(const json& part) : m_part(part)
{
    CComPtr<IVortell> host = m_part.application();
    CComPtr<IBody> body = m_part.body(0);
    Initialize();
    // CComPtr overloads operator& for receiving a pointer and expects to be empty then, so
    // std::addressof is used to pass the filled smart pointers themselves.
    process(std::addressof(host), std::addressof(body), 1, &m_document, nullptr);
    if (!m_document)
        throw std::runtime_error("the recognizer made no document");
}

RecognisedPart::~RecognisedPart()
{
    // Runs before m_part is destroyed, since members go after the destructor's body, so the part
    // is still open while the document is given up.
    Terminate(&m_document);
}
} // namespace turned_part
