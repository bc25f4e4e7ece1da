/*
 * Turns the optional members of hole and chain records into recognition data for features that
 * already exist, then ties features together by id. Relations take two passes: readRelations notes
 * ids and named relations in the batch, and LinkRelations resolves them once all records are read,
 * so a record may name a later one. The helpers read an absent member as no value, zero or an
 * empty list, and fail with the member's place when a value is malformed.
 */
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

std::optional<FRPosition> OptionalPosition(const RecordMembers& members, const RecordPlace& place,
                                           RecordMember name)
{
    const auto value = members.find(name);
    if (!value)
        return std::nullopt;
    const auto [x, y, z] = Vector(*value, place.member(RecordMembers::NameOf(name)));
    return FRPosition(x, y, z);
}

std::optional<double> OptionalNumber(const RecordMembers& members, const RecordPlace& place,
                                     RecordMember name)
{
    const auto value = members.find(name);
    if (!value)
        return std::nullopt;
    return Number(*value, place.member(RecordMembers::NameOf(name)));
}

// Serves the chain's bottom angle too, which may not be negative either; the taper angle goes
// through OptionalNumber, without that limit.
std::optional<double> OptionalLength(const RecordMembers& members, const RecordPlace& place,
                                     RecordMember name)
{
    const auto value = members.find(name);
    if (!value)
        return std::nullopt;
    return NonNegative(*value, place.member(RecordMembers::NameOf(name)));
}

int OptionalCode(const RecordMembers& members, const RecordPlace& place, RecordMember name)
{
    const auto value = members.find(name);
    if (!value)
        return 0;
    // Checked before the cast, so the code always fits an int: 12 passes, while -1, 2.5 and
    // 2147483648 fail. An absent member reads as 0.
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > std::numeric_limits<int>::max())
        FailAt(place.member(RecordMembers::NameOf(name)),
               "must be a kernel code (a whole number from 0)");
    return static_cast<int>(value->get<std::int64_t>());
}

std::optional<double> WrapAngleOf(const vortell::TapeMember& value, const RecordPlace& place)
{
    if (!value)
        return std::nullopt;
    const double angle = Number(*value, place.member("wrapAngle"));
    // Both bounds are excluded, so a whole hole must leave the member out rather than give a full
    // turn. The negated form also fails a NaN.
    if (!(angle > 0.0 && angle < 2.0 * std::numbers::pi))
        FailAt(place.member("wrapAngle"), "must be an angle between 0 and a full turn (radians)");
    return angle;
}

// The ids a list member names, each a non-empty string.
std::vector<std::string> Ids(const RecordMembers& members, const RecordPlace& place,
                             RecordMember member)
{
    std::vector<std::string> ids;
    const auto list = members.optionalArray(place, member);
    if (!list)
        return ids;
    const std::string_view name = RecordMembers::NameOf(member);
    for (const Record id : *list)
    {
        // Every earlier id has been pushed, so ids.size() is the index of the current one.
        if (!id.is_string() || id.text().empty())
            FailAt(place.member(name).item(ids.size()),
                   "must be the id of a feature record (a non-empty string)");
        ids.push_back(std::string(id.text()));
    }
    return ids;
}
} // namespace

std::span<const std::string_view> HoleRecordReader::HoleMembers()
{
    // Static, because the returned span only points at the array and must outlast the call.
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

std::optional<double> HoleRecordReader::WrapAngle(const RecordMembers& members,
                                                  const RecordPlace& place)
{
    return WrapAngleOf(members.find(RecordMember::WrapAngle), place);
}

void HoleRecordReader::readHole(const RecordMembers& members, const RecordPlace& place,
                                CMfgHoleFeature& hole) const
{
    CMfgHoleFeature::Recognition recognition;
    // Without the member, the recognition keeps its default of a full turn.
    if (const std::optional<double> wrap = WrapAngle(members, place))
        recognition.wrapAngle = *wrap;
    recognition.draftAngle = OptionalNumber(members, place, RecordMember::DraftAngle).value_or(0.0);
    recognition.surfaceType = OptionalCode(members, place, RecordMember::SurfaceType);
    recognition.start =
        OptionalPosition(members, place, RecordMember::Start).value_or(FRPosition());
    recognition.end = OptionalPosition(members, place, RecordMember::End).value_or(FRPosition());
    // Falls back to the start, which therefore has to be read first; with neither member the
    // position is the origin.
    recognition.position =
        OptionalPosition(members, place, RecordMember::Position).value_or(recognition.start);
    recognition.endFaces1 = m_records.readFaces(members, place, RecordMember::EndFaces1);
    recognition.supportEndFaces1 =
        m_records.readFaces(members, place, RecordMember::SupportEndFaces1);
    recognition.supportEndFaces2 =
        m_records.readFaces(members, place, RecordMember::SupportEndFaces2);
    // Presence is tested apart from the content, because an absent list makes GetShellFaces return
    // the hole's own faces while an empty one does not.
    if (members.find(RecordMember::ShellFaces))
        recognition.shellFaces = m_records.readFaces(members, place, RecordMember::ShellFaces);
    hole.SetRecognition(std::move(recognition));
}

void HoleRecordReader::readChain(const RecordMembers& record, const RecordPlace& place,
                                 CMfgHoleChain& chain) const
{
    CMfgHoleChain::Recognition recognition;
    recognition.chainType = OptionalCode(record, place, RecordMember::ChainType);
    recognition.endFaces2 = m_records.readFaces(record, place, RecordMember::EndFaces2);
    // Start and end stay optional here, so that SetRecognition can take a missing one from the
    // members. Those must have been read before their chain.
    recognition.start = OptionalPosition(record, place, RecordMember::Start);
    recognition.end = OptionalPosition(record, place, RecordMember::End);
    recognition.bottomDepth = OptionalLength(record, place, RecordMember::BottomDepth);
    recognition.bottomAngle = OptionalLength(record, place, RecordMember::BottomAngle);
    recognition.taperAngle = OptionalNumber(record, place, RecordMember::TaperAngle);
    chain.SetRecognition(std::move(recognition));

    const std::optional<double> wrap = WrapAngle(record, place);
    const auto members = record.find(RecordMember::Members);
    if (!wrap || !members)
        return;
    CMfgList<CMfgObject*> made;
    chain.GetMfgHoleFeatureList(made);
    // One made object for each member record, null for a null record.
    auto member = members->begin();
    for (int i = 0; i < made.GetCount(); ++i, ++member)
    {
        // The cast gives null for a null entry and for a member that is no hole, and the record is
        // then not looked at. With a chain angle of 3.0, a member that records 2.0 keeps it and
        // one without an angle gets 3.0.
        auto* hole = dynamic_cast<CMfgHoleFeature*>(made.GetAt(i)->value);
        if (hole && !Optional(*member, "wrapAngle"))
            hole->SetWrapAngle(*wrap);
    }
}

void HoleRecordReader::readRelations(const RecordMembers& members, const RecordPlace& place,
                                     CMfgObject& feature, FeatureBatch& batch)
{
    // Most records name no relations.
    if (!members.hasAny({RecordMember::Id, RecordMember::Parents, RecordMember::Interacting}))
        return;
    if (const auto id = members.find(RecordMember::Id))
    {
        if (!id->is_string() || id->text().empty())
            FailAt(place.member("id"), "must be a non-empty string");
        batch.ids.emplace_back(std::string(id->text()), &feature);
    }
    for (const auto& [member, parent] :
         {std::pair{RecordMember::Parents, true}, std::pair{RecordMember::Interacting, false}})
    {
        const std::vector<std::string> ids = Ids(members, place, member);
        const std::string_view name = RecordMembers::NameOf(member);
        // The place is stored as well, because an unknown id shows up only in LinkRelations, when
        // this record is no longer at hand.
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
        // The map would silently keep the first feature, leaving relations to this id ambiguous,
        // so a duplicate stops the run.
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
            // The batch lists this id as left out, so the record exists but has no feature to
            // link; the relation is dropped. An id that is in neither set is a fault.
            if (leftOut.contains(relation.id))
                continue;
            ThrowRecordFault({relation.place, "unknown feature \"" + relation.id + "\""});
        }
        // Tested after the id, so an unknown name is reported even for an object that cannot hold
        // relations.
        if (!feature)
            continue;
        // Only features with a resolved relation get an entry. A feature with parents B and C that
        // interacts with D ends up with the lists {B, C} and {D}, in the order of the batch.
        auto& lists = related[feature];
        (relation.parent ? lists.first : lists.second).push_back(found->second);
    }
    // Set in one go after every id is resolved: a throw above leaves all features without new
    // relations, and each gets both lists in a single call.
    for (auto& [feature, lists] : related)
        feature->SetRelatedFeatures(std::move(lists.first), std::move(lists.second));
}
