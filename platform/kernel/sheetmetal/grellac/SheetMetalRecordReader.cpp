/*
 * Turns a body's sheet-metal records into kernel features in two passes. The constructor loads the
 * record list and maps each feature id to its record index; readFeature then checks one record,
 * resolves its faces and edges on the body and measures the feature. linkFeature comes last, once
 * the caller has an entry for every record, because a record may name one that stands later in the
 * list. The record index is what ties ids, records and the caller's feature list together.
 */
#include "SheetMetalRecordReader.h"

#include "SMFRBend.h"
#include "SMFREdgeFlange.h"
#include "SMFRHole.h"
#include "SheetGeometry.h"

#include <FRRecordReading.h>
#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

#include <limits>

using Record = vortell::TapeValue;
using vortell::CheckMembers;
using vortell::FailAt;
using vortell::JsonPlace;
using vortell::Optional;
using vortell::OptionalArray;
using vortell::Quoted;

inline namespace FR_KERNEL_FAMILY
{
namespace
{
constexpr const char* kFamily = "sheetMetal";

// The common text form of an id, used both to store and to look up. The integer 7 and the string
// "7" give the same text and so name the same feature. An empty result means the value is no id.
std::string IdText(const Record& id)
{
    if (id.is_string() && !id.text().empty())
        return std::string(id.text());
    if (id.is_number_integer())
        return id.dump();
    return {};
}

int TypeCode(const Record& node, const JsonPlace& place)
{
    const Record& value = vortell::Required(node, place, "type");
    // The whole-number check comes first, so the value is read as an integer only when it is one.
    // The upper limit keeps the cast to int below from changing the value.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() > std::numeric_limits<int>::max())
        FailAt(place.member("type"), "must be a feature type code (a whole number from 0)");
    return static_cast<int>(value.get<std::int64_t>());
}

// The plain hole itself or a type directly derived from it.
bool IsHoleType(int type)
{
    return type == SMFR_HOLE || SMFRParentType(type) == SMFR_HOLE;
}

// The faces among the entities of the given sides.
std::vector<MOD_FACE> FacesOf(const SMFRFeatureEntities& entities, bool top, bool bottom,
                              bool lateral)
{
    std::vector<MOD_FACE> faces;
    const auto add = [&](const std::vector<std::unique_ptr<SMFREntity>>& side)
    {
        for (const auto& entity : side)
            if (IFace* face = entity->GetFace())
                faces.emplace_back(face);
    };
    if (top)
        add(entities.top);
    if (bottom)
        add(entities.bottom);
    if (lateral)
        add(entities.lateral);
    return faces;
}

std::unique_ptr<SMFRFeature> MakeHole(int type, SMFRFeatureEntities entities,
                                      SMFRHoleGeometry geometry, const JsonPlace& place)
{
    const std::vector<MOD_FACE> lateral = FacesOf(entities, false, false, true);
    // A counterbore has two cylinders, and the narrower one is the drilled hole; the wider one is
    // the bore.
    const MOD_FACE drilled = SmallestCylinder(lateral);
    if (drilled.isNULL())
        FailAt(place.member("lateral"), "a hole needs a cylindrical lateral face");
    geometry.holeRadius = CylinderRadius(drilled);
    // The start face is optional. Without one, HoleAxis leaves the position and direction as the
    // cylinder gives them.
    HoleAxis(drilled, MOD_FACE(geometry.startSupportFace.p), geometry.axisPosition, geometry.axis);
    if (type == SMFR_COUNTERBORE_HOLE)
    {
        const double boreRadius = CylinderRadius(LargestCylinder(lateral));
        // With a single cylinder the smallest and largest are the same face, so the radii are
        // equal and the record is refused. Radii of 3 and 5 pass, giving a hole radius of 3 and a
        // bore radius of 5.
        if (boreRadius <= geometry.holeRadius)
            FailAt(place.member("lateral"),
                   "a counterbore hole needs a second, wider cylindrical lateral face");
        return std::make_unique<SMFRCounterBoreHole>(std::move(entities), std::move(geometry),
                                                     boreRadius);
    }
    if (type == SMFR_COUNTERSUNK_HOLE)
    {
        // The cone narrows towards the drilled hole, so its largest boundary radius is the sink
        // radius.
        const auto sink = ConeRadialExtent(lateral);
        if (!sink)
            FailAt(place.member("lateral"), "a countersunk hole needs a conical lateral face");
        return std::make_unique<SMFRCounterSunkHole>(std::move(entities), std::move(geometry),
                                                     sink->largest);
    }
    return std::make_unique<SMFRHole>(std::move(entities), std::move(geometry));
}

std::unique_ptr<SMFRFeature> MakeBend(int type, SMFRFeatureEntities entities,
                                      const JsonPlace& place)
{
    // All three sides are searched, so it does not matter on which side the record lists the
    // bend's curved faces.
    const std::vector<MOD_FACE> faces = FacesOf(entities, true, true, true);
    if (type == SMFR_CONICAL_BEND)
    {
        const auto extent = ConeRadialExtent(faces);
        if (!extent)
            FailAt(place, "a conical bend needs a conical face");
        return std::make_unique<SMFRConicalBend>(std::move(entities), extent->smallest);
    }
    // A bend's inner and outer faces are both cylinders, and the smaller one is the inside. In a
    // sheet of thickness 2 bent to an inside radius of 1, the radii are 1 and 3, and 1 is used.
    const MOD_FACE inside = SmallestCylinder(faces);
    if (inside.isNULL())
        FailAt(place, "a cylindrical bend needs a cylindrical face");
    return std::make_unique<SMFRCylindricalBend>(std::move(entities), CylinderRadius(inside));
}

std::unique_ptr<SMFRFeature> MakeFlange(int type, SMFRFeatureEntities entities)
{
    // A missing cylinder is no fault here, unlike in MakeBend, because a flange may have no curved
    // bend face.
    const double radius = CylinderRadius(SmallestCylinder(FacesOf(entities, true, true, true)));
    switch (type)
    {
    case SMFR_OPEN_HEM:
        return std::make_unique<SMFROpenHemFlange>(std::move(entities), radius);
    case SMFR_CLOSED_HEM:
        return std::make_unique<SMFRClosedHemFlange>(std::move(entities), radius);
    case SMFR_ROLL_HEM:
        return std::make_unique<SMFRRollHemFlange>(std::move(entities), radius);
    case SMFR_TEAR_DROP_HEM:
        return std::make_unique<SMFRTearDropHemFlange>(std::move(entities), radius);
    default:
        return std::make_unique<SMFREdgeFlange>(std::move(entities), radius);
    }
}
} // namespace

// Each of the place members is built from the one before it, so their order of declaration in the
// class must stay as it is: text, root, features.
SheetMetalRecordReader::SheetMetalRecordReader(IBody* body)
    : m_body(body),
      m_rootText(vortell::RecognitionRecordsPointer(body, kFamily)), m_root{nullptr, m_rootText},
      m_featuresPlace(m_root.member("features"))
{
    FRReadRecords(
        [&]
        {
            const auto records = vortell::GetRecognitionRecords(body, kFamily);
            // A body without records, or without a feature list, is no fault; the reader then has
            // a feature count of 0.
            if (!records)
                return;
            CheckMembers(*records, m_root, {"features"});
            const auto features = OptionalArray(*records, m_root, "features");
            if (!features)
                return;
            m_records.assign(features->begin(), features->end());
            for (std::size_t i = 0; i < m_records.size(); ++i)
            {
                const Record& node = m_records[i];
                // Entries that are not objects are only passed over here, to keep the indexes in
                // step. readFeature decides on them: null is accepted, anything else is refused.
                if (!node.is_object())
                    continue;
                const auto id = Optional(node, "id");
                // An id is optional, but a feature without one cannot be named as a child or
                // support.
                if (!id)
                    continue;
                const JsonPlace featurePlace = m_featuresPlace.item(i);
                const JsonPlace idPlace = featurePlace.member("id");
                const std::string text = IdText(*id);
                if (text.empty())
                    FailAt(idPlace, "must be a non-empty string or an integer");
                // try_emplace leaves an existing entry alone and reports it. With the ids a, b, a,
                // the third record fails and the place in the message points at index 2.
                if (!m_recordIds.try_emplace(text, i).second)
                    FailAt(idPlace, "duplicate feature id " + Quoted(text));
            }
        });
}

std::size_t SheetMetalRecordReader::featureCount() const
{
    return m_records.size();
}

Record SheetMetalRecordReader::record(std::size_t index) const
{
    return m_records[index];
}

JsonPlace SheetMetalRecordReader::recordPlace(std::size_t index) const
{
    return m_featuresPlace.item(index);
}

std::unique_ptr<SMFRFeature> SheetMetalRecordReader::readFeature(std::size_t index) const
{
    return FRReadRecords(
        [&]() -> std::unique_ptr<SMFRFeature>
        {
            const Record& node = record(index);
            const JsonPlace place = recordPlace(index);
            if (node.is_null())
                return nullptr;
            if (!node.is_object())
                FailAt(place, "must be an object or null");
            const int type = TypeCode(node, place);
            // Start, end and supports belong to holes alone; on any other type the member check
            // refuses them.
            if (IsHoleType(type))
                CheckMembers(node, place,
                             {"id", "type", "top", "bottom", "lateral", "start", "end", "supports",
                              "children"});
            else
                CheckMembers(node, place, {"id", "type", "top", "bottom", "lateral", "children"});

            // Braces fix the order of evaluation, so with several faulty sides the top one is
            // reported first, then bottom, then lateral.
            SMFRFeatureEntities entities{readEntities(node, place, "top"),
                                         readEntities(node, place, "bottom"),
                                         readEntities(node, place, "lateral")};
            if (IsHoleType(type))
            {
                SMFRHoleGeometry geometry;
                // An absent start or end leaves that support face null.
                if (const auto start = Optional(node, "start"))
                    geometry.startSupportFace = readFace(*start, place.member("start"));
                if (const auto end = Optional(node, "end"))
                    geometry.endSupportFace = readFace(*end, place.member("end"));
                // The entities and geometry are handed over here, so they must not be used after
                // this call.
                return MakeHole(type, std::move(entities), std::move(geometry), place);
            }
            if (type == SMFR_CYLINDRICAL_BEND || type == SMFR_CONICAL_BEND)
                return MakeBend(type, std::move(entities), place);
            if (type == SMFR_EDGE_FLANGE || SMFRParentType(type) == SMFR_EDGE_FLANGE)
                return MakeFlange(type, std::move(entities));
            // Types without a class of their own keep their code and entities, and nothing is
            // measured for them.
            return std::make_unique<SMFRFeature>(type, std::move(entities));
        });
}

void SheetMetalRecordReader::linkFeature(std::size_t index,
                                         const std::vector<SMFRFeature*>& features) const
{
    FRReadRecords(
        [&]
        {
            const Record& node = record(index);
            // Null when the record's feature was left out by type.
            SMFRFeature* feature = features[index];
            if (!node.is_object())
                return;
            const JsonPlace place = recordPlace(index);
            // The ids are resolved even if this feature is null, so an unknown id is reported
            // whether or not the type was let in. Only the link itself is dropped when either end
            // is null.
            for (std::size_t child : readFeatureIds(node, place, "children"))
                if (feature && features[child] != nullptr)
                    feature->AddChildFeature(features[child]);
            // The cast gives null for a null feature and for one that is not a hole, and the loop
            // below then adds no supports.
            auto* hole = dynamic_cast<SMFRHole*>(feature);
            for (std::size_t support : readFeatureIds(node, place, "supports"))
                if (hole && features[support] != nullptr)
                    hole->AddSupportFeature(features[support]);
        });
}

std::vector<std::unique_ptr<SMFREntity>>
SheetMetalRecordReader::readEntities(const Record& node, const JsonPlace& place,
                                     const char* name) const
{
    std::vector<std::unique_ptr<SMFREntity>> entities;
    const auto list = OptionalArray(node, place, name);
    if (!list)
        return entities;
    const JsonPlace listPlace = place.member(name);
    for (const Record entry : *list)
    {
        // Each entry adds exactly one entity or throws, so the size so far is the index of the
        // current entry.
        const JsonPlace entryPlace = listPlace.item(entities.size());
        // A plain value is a face id; an object names an edge.
        if (!entry.is_object())
        {
            entities.push_back(
                std::make_unique<SMFREntity>(SMFR_ENTITY_FACE, readFace(entry, entryPlace)));
            continue;
        }
        CheckMembers(entry, entryPlace, {"edge"});
        const Record& id = vortell::Required(entry, entryPlace, "edge");
        // Declared inside the loop so that the pointer is empty each time its address is passed;
        // CComPtr expects that.
        CComPtr<IEdge> edge;
        if (vortell::FindEdge(m_body, id, &edge) != S_OK)
            FailAt(entryPlace.member("edge"), "unknown edge " + Quoted(IdText(id)));
        entities.push_back(std::make_unique<SMFREntity>(SMFR_ENTITY_EDGE, edge));
    }
    return entities;
}

CComPtr<IFace> SheetMetalRecordReader::readFace(const Record& id, const JsonPlace& place) const
{
    CComPtr<IFace> face;
    const HRESULT hr = vortell::FindFace(m_body, id, &face);
    // A malformed id and a well-formed one that matches no face get different messages.
    if (hr == E_INVALIDARG)
        FailAt(place, "must be a face id (a non-empty string or an integer)");
    // Compared with S_OK rather than tested with FAILED, so a success code such as S_FALSE also
    // counts as not found.
    if (hr != S_OK)
        FailAt(place, "unknown face " + Quoted(IdText(id)));
    return face;
}

std::vector<std::size_t> SheetMetalRecordReader::readFeatureIds(const Record& node,
                                                                const JsonPlace& place,
                                                                const char* name) const
{
    std::vector<std::size_t> indexes;
    const auto list = OptionalArray(node, place, name);
    if (!list)
        return indexes;
    const JsonPlace listPlace = place.member(name);
    for (const Record id : *list)
    {
        // A value that is no id gives empty text. The constructor lets no empty id into the map,
        // so such a value ends as an unknown feature.
        const std::string text = IdText(id);
        const auto found = m_recordIds.find(text);
        if (found == m_recordIds.end())
            FailAt(listPlace.item(indexes.size()), "unknown feature " + Quoted(text));
        // Order and repeats are kept as the record lists them. As every id adds one index or
        // throws, the size also serves as the position for the message above.
        indexes.push_back(found->second);
    }
    return indexes;
}
} // namespace FR_KERNEL_FAMILY
