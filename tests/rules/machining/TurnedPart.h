// Part files of turned parts for the turning rules' tests: a shaft about the z axis, whose
// closed circles on its cylinder give the recognizer the turning axis, with the mill-turn
// records of turn features and the profile segments of their faces. Profile points are
// written as (radius, z) in the xz plane, in metres. Every other face that a record names
// is made a plane face.
#pragma once

#include <QELMTDocument.h>

#include <HostPart.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace turned_part
{
using nlohmann::json;

// A straight profile segment of the face from (r0, z0) to (r1, z1).
json Line(const std::string& face, double r0, double z0, double r1, double z1);
// A circular arc of the face from (r0, z0) through (rm, zm) to (r1, z1).
json Arc(const std::string& face, double r0, double z0, double rm, double zm, double r1, double z1);
// An arc of the given radius turning a quarter from (r0, z0): its centre is (r0 - radius,
// z0) and it ends at (r0 - radius, z0 + radius).
json QuarterArc(const std::string& face, double r0, double z0, double radius);

// A turn feature record of the type with its faces and further members (locationType, ...);
// a turn feature turns about the z axis unless the members say otherwise.
json TurnFeature(int type, const std::vector<std::string>& faces, json members = json::object());

// The part file; features go to the mill-turn records, profiles to their profiles.
json TurnedPart(const std::vector<json>& features, const std::vector<json>& profiles,
                const std::string& lengthUnit = "mm");

// The part opened in a fresh host and recognised by the machining recognizer in mill-turn
// mode, as a check run does, until this is destroyed.
class RecognisedPart
{
public:
    explicit RecognisedPart(const json& part);
    ~RecognisedPart();
    RecognisedPart(const RecognisedPart&) = delete;
    RecognisedPart& operator=(const RecognisedPart&) = delete;

    const QELMTDocument& document() const { return *m_document; }
    CComPtr<IFace> face(const std::string& id) const { return m_part.face(0, id); }

private:
    qelvane::test::HostPart m_part;
    QELMTDocument* m_document = nullptr;
};
} // namespace turned_part
