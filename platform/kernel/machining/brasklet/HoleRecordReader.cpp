#include "HoleRecordReader.h"

#include "KernelFailure.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

using Record = vortell::TapeValue;

namespace
{
using vortell::FailAt;
using vortell::NonNegative;
using vortell::Number;
using vortell::Optional;
using vortell::OptionalArray;
using vortell::Vector;

// A standard drill's point: 118 degrees.
constexpr double kDrillPointAngle = 118.0 * std::numbers::pi / 180.0;

std::optional<FRPosition> OptionalPosition(const Record& node, const RecordPlace& place,
                                           std::string_view name)
{
    const auto value = Optional(node, name);
    if (!value)
        return std::nullopt;
    const auto [x, y, z] = Vector(*value, place.member(name));
    return FRPosition(x, y, z);
}

double OptionalNumber(const Record& node, const RecordPlace& place, std::string_view name,
                      double fallback)
{
    const auto value = Optional(node, name);
    return !value ? fallback : Number(*value, place.member(name));
}

double OptionalLength(const Record& node, const RecordPlace& place, std::string_view name,
                      double fallback)
{
    const auto value = Optional(node, name);
    return !value ? fallback : NonNegative(*value, place.member(name));
}

int OptionalCode(const Record& node, const RecordPlace& place, std::string_view name)
{
    const auto value = Optional(node, name);
    if (!value)
        return 0;
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > std::numeric_limits<int>::max())
        FailAt(place.member(name), "must be a kernel code (a whole number from 0)");
    return static_cast<int>(value->get<std::int64_t>());
}

// The ids a list member names, each a non-empty string.
std::vector<std::string> Ids(const Record& node, const RecordPlace& place, std::string_view name)
{
    std::vector<std::string> ids;
    const auto list = OptionalArray(node, place, name);
    if (!list)
        return ids;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const Record& id = (*list)[i];
        if (!id.is_string() || id.text().empty())
            FailAt(place.member(name).item(i),
                   "must be the id of a feature record (a non-empty string)");
        ids.push_back(std::string(id.text()));
    }
    return ids;
}
} // namespace

std::span<const std::string_view> HoleRecordReader::HoleMembers()
{
    static const std::string_view names[] = {
        "start",     "end",       "position",         "draftAngle",       "surfaceType",
        "endFaces1", "wrapAngle", "supportEndFaces1", "supportEndFaces2", "shellFaces"};
    return names;
}

std::span<const std::string_view> HoleRecordReader::ChainMembers()
{
    static const std::string_view names[] = {"chainType", "endFaces2", "start", "end"};
    return names;
}

std::optional<double> HoleRecordReader::WrapAngle(const Record& node, const RecordPlace& place)
{
    const auto value = Optional(node, "wrapAngle");
    if (!value)
        return std::nullopt;
    const double angle = Number(*value, place.member("wrapAngle"));
    if (!(angle > 0.0 && angle < 2.0 * std::numbers::pi))
        FailAt(place.member("wrapAngle"), "must be an angle between 0 and a full turn (radians)");
    return angle;
}

void HoleRecordReader::readHole(const Record& node, const RecordPlace& place,
                                CMfgHoleFeature& hole) const
{
    CMfgHoleFeature::Recognition recognition;
    if (const std::optional<double> wrap = WrapAngle(node, place))
        recognition.wrapAngle = *wrap;
    recognition.draftAngle = OptionalNumber(node, place, "draftAngle", 0.0);
    recognition.surfaceType = OptionalCode(node, place, "surfaceType");
    recognition.start = OptionalPosition(node, place, "start").value_or(FRPosition());
    recognition.end = OptionalPosition(node, place, "end").value_or(FRPosition());
    recognition.position = OptionalPosition(node, place, "position").value_or(recognition.start);
    recognition.endFaces1 = m_records.readFaces(node, place, "endFaces1");
    recognition.supportEndFaces1 = m_records.readFaces(node, place, "supportEndFaces1");
    recognition.supportEndFaces2 = m_records.readFaces(node, place, "supportEndFaces2");
    if (Optional(node, "shellFaces"))
        recognition.shellFaces = m_records.readFaces(node, place, "shellFaces");
    hole.SetRecognition(std::move(recognition));
}

void HoleRecordReader::readChain(const Record& node, const RecordPlace& place, CMfgHoleChain& chain,
                                 double holeDiameter) const
{
    CMfgHoleChain::Recognition recognition;
    recognition.chainType = OptionalCode(node, place, "chainType");
    recognition.endFaces2 = m_records.readFaces(node, place, "endFaces2");
    recognition.start = OptionalPosition(node, place, "start");
    recognition.end = OptionalPosition(node, place, "end");
    recognition.bottomDepth = OptionalLength(node, place, "bottomDepth",
                                             holeDiameter / 2 / std::tan(kDrillPointAngle / 2));
    recognition.bottomAngle = OptionalLength(node, place, "bottomAngle", kDrillPointAngle);
    recognition.taperAngle = OptionalNumber(node, place, "taperAngle", 0.0);
    chain.SetRecognition(std::move(recognition));

    const std::optional<double> wrap = WrapAngle(node, place);
    const auto members = Optional(node, "members");
    if (!wrap || !members)
        return;
    CMfgList<CMfgObject*> made;
    chain.GetMfgHoleFeatureList(made);
    for (int i = 0; i < made.GetCount(); ++i)
    {
        auto* hole = dynamic_cast<CMfgHoleFeature*>(made.GetAt(i)->value);
        if (hole && !Optional((*members)[static_cast<std::size_t>(i)], "wrapAngle"))
        {
            CMfgHoleFeature::Recognition inherited = hole->recognition();
            inherited.wrapAngle = *wrap;
            hole->SetRecognition(std::move(inherited));
        }
    }
}

void HoleRecordReader::readRelations(const Record& node, const RecordPlace& place,
                                     CMfgObject& feature, FeatureBatch& batch)
{
    if (const auto id = Optional(node, "id"))
    {
        if (!id->is_string() || id->text().empty())
            FailAt(place.member("id"), "must be a non-empty string");
        batch.ids.emplace_back(std::string(id->text()), &feature);
    }
    for (const auto& [name, parent] : {std::pair{"parents", true}, std::pair{"interacting", false}})
    {
        const std::vector<std::string> ids = Ids(node, place, name);
        for (std::size_t i = 0; i < ids.size(); ++i)
            batch.relations.push_back(
                {&feature, parent, ids[i], place.member(name).item(i).pointer()});
    }
}

void HoleRecordReader::LinkRelations(FeatureBatch& batch)
{
    std::unordered_map<std::string, CMfgObject*> byId;
    for (const auto& [id, feature] : batch.ids)
    {
        if (!byId.emplace(id, feature).second)
            ThrowKernelError("a second feature record of id \"" + id + "\"");
    }
    const std::unordered_set<std::string> leftOut(batch.leftOutIds.begin(), batch.leftOutIds.end());
    std::unordered_map<CMfgFeature*, std::pair<std::vector<CMfgObject*>, std::vector<CMfgObject*>>>
        related;
    for (const NamedRelation& relation : batch.relations)
    {
        auto* feature = dynamic_cast<CMfgFeature*>(relation.feature);
        const auto found = byId.find(relation.id);
        if (found == byId.end())
        {
            if (leftOut.contains(relation.id))
                continue;
            ThrowRecordFault({relation.place, "unknown feature \"" + relation.id + "\""});
        }
        if (!feature)
            continue;
        auto& lists = related[feature];
        (relation.parent ? lists.first : lists.second).push_back(found->second);
    }
    for (auto& [feature, lists] : related)
        feature->SetRelatedFeatures(std::move(lists.first), std::move(lists.second));
}
