/*
 * Turns the machining records kept for one body into feature objects, turning regions and profile
 * segments. The constructor finds the record lists and the read methods walk them later; a list
 * that was left out counts as empty. Each feature record goes from its type code to a Kind, which
 * decides both the members it may have and the class that is made. Chains and blocks read their
 * child records through the same path, so a record can nest. Objects, ids and relations gather in
 * a FeatureBatch, and a top-level record that the selection refuses is taken out of it again. A
 * RecordPlace travels along with each value so that a failure can name where it happened.
 */
#include "MachiningRecordReader.h"

#include "CMfgCflChain.h"
#include "CMfgCounterBoreHole.h"
#include "CMfgCounterDrillHole.h"
#include "CMfgCounterSunkHole.h"
#include "CMfgHoleFeature.h"
#include "CMfgMillingFeature.h"
#include "CMfgSimpleHole.h"
#include "CMfgTaperHole.h"
#include "CMfgTurnBlockFeature.h"
#include "HoleRecordReader.h"
#include "MfgFeatureTypes.h"
#include "MillingRecordReader.h"

#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <span>
#include <utility>

using Record = vortell::TapeValue;

namespace
{
using vortell::CheckMembers;
using vortell::Direction;
using vortell::FailAt;
using vortell::NonNegative;
using vortell::Number;
using vortell::Optional;
using vortell::OptionalArray;
using vortell::Required;
using vortell::Vector;

// The class a record's type code makes.
enum class Kind
{
    // The fallback for a code that KindOf does not place; it takes no members beyond the basic
    // ones.
    Plain,
    Hole,
    HoleChain,
    CounterBore,
    CounterDrill,
    CounterSunk,
    Simple,
    Taper,
    Milling,
    Turn,
    TurnBlock,
    CflChain,
    // Must stay the last value: kKinds is counted from it, and the mask table is sized by kKinds.
    Fillet,
};

bool IsOneOf(std::span<const int> codes, int type)
{
    return std::ranges::find(codes, type) != codes.end();
}

// Codes with a case of their own are settled first, so such a code keeps its kind even if one of
// the lists below also holds it.
Kind KindOf(int type)
{
    switch (type)
    {
    case MfgSingleHole:
        return Kind::Hole;
    case MfgHoleChain:
        return Kind::HoleChain;
    case MfgCounterBoreHole:
        return Kind::CounterBore;
    case MfgCounterDrillHole:
        return Kind::CounterDrill;
    case MfgCounterSunkHole:
        return Kind::CounterSunk;
    case MfgSimpleHole:
        return Kind::Simple;
    case MfgTaperHole:
        return Kind::Taper;
    case MfgTurnBlock:
        return Kind::TurnBlock;
    case MfgCflChain:
        return Kind::CflChain;
    case MfgFillet:
        return Kind::Fillet;
    default:
        break;
    }
    // The lists are asked in a fixed order: a code found in two of them takes the kind of the
    // earlier one.
    if (IsOneOf(kOtherHoleChainTypes, type))
        return Kind::HoleChain;
    if (IsOneOf(kMillingFeatureTypes, type))
        return Kind::Milling;
    if (IsOneOf(kTurnFeatureTypes, type))
        return Kind::Turn;
    // An unknown code is not a failure here. It becomes a Plain record, which readRecord makes as
    // a bare CMfgFeature.
    return Kind::Plain;
}

// A measure of a feature class and where the record keeps it.
template <class Measures>
struct Field
{
    // Serves both to look the value up and, through NameOf, to give its text for the accepted
    // names and for failures.
    RecordMember name;
    double Measures::*member;
};

// Passing such a list by value copies only a view of its entries. The tables below are namespace
// constants, so their entries last for the whole program.
template <class Measures>
using Fields = std::initializer_list<Field<Measures>>;

// Each of these tables drives two things: ReadMeasures requires every member in it, and NamesOf
// adds the same names to those the kind accepts. One new row therefore makes a measure both
// permitted and mandatory.
const Fields<CMfgCounterBoreHole::Measures> kCounterBoreFields = {
    {RecordMember::HoleDiameter, &CMfgCounterBoreHole::Measures::holeDiameter},
    {RecordMember::BoreDiameter, &CMfgCounterBoreHole::Measures::boreDiameter},
    {RecordMember::Depth, &CMfgCounterBoreHole::Measures::depth},
    {RecordMember::BoreDepth, &CMfgCounterBoreHole::Measures::boreDepth}};
const Fields<CMfgCounterDrillHole::Measures> kCounterDrillFields = {
    {RecordMember::HoleDiameter, &CMfgCounterDrillHole::Measures::holeDiameter},
    {RecordMember::DrillDiameter, &CMfgCounterDrillHole::Measures::drillDiameter},
    {RecordMember::Depth, &CMfgCounterDrillHole::Measures::depth},
    {RecordMember::SinkDepth, &CMfgCounterDrillHole::Measures::sinkDepth},
    {RecordMember::DrillDepth, &CMfgCounterDrillHole::Measures::drillDepth}};
const Fields<CMfgCounterSunkHole::Measures> kCounterSunkFields = {
    {RecordMember::HoleDiameter, &CMfgCounterSunkHole::Measures::holeDiameter},
    {RecordMember::SinkDiameter, &CMfgCounterSunkHole::Measures::sinkDiameter},
    {RecordMember::Depth, &CMfgCounterSunkHole::Measures::depth},
    {RecordMember::SinkDepth, &CMfgCounterSunkHole::Measures::sinkDepth}};
const Fields<CMfgSimpleHole::Measures> kSimpleFields = {
    {RecordMember::HoleDiameter, &CMfgSimpleHole::Measures::holeDiameter},
    {RecordMember::Depth, &CMfgSimpleHole::Measures::depth}};
const Fields<CMfgTaperHole::Measures> kTaperFields = {
    {RecordMember::HoleDiameter, &CMfgTaperHole::Measures::holeDiameter},
    {RecordMember::Depth, &CMfgTaperHole::Measures::depth}};

// Lengths, radii and diameters, in metres.
double RequiredLength(const RecordMembers& members, const RecordPlace& place, RecordMember name)
{
    // The place is extended by the member's name, so a failure points at the value itself and not
    // just at the record.
    return NonNegative(members.required(place, name), place.member(RecordMembers::NameOf(name)));
}

double OptionalLength(const RecordMembers& members, const RecordPlace& place, RecordMember name,
                      double fallback)
{
    // Only a value from the record goes through NonNegative; the fallback is returned as it is, so
    // the caller must pass a valid length.
    const auto value = members.find(name);
    return !value ? fallback : NonNegative(*value, place.member(RecordMembers::NameOf(name)));
}

FRVector ReadVector(const Record& value, const RecordPlace& place)
{
    const auto [x, y, z] = Vector(value, place);
    return {x, y, z};
}

FRPosition ReadPosition(const Record& value, const RecordPlace& place)
{
    // A position is stored as its offset from the origin, hence the sum with a default position.
    return FRPosition() + ReadVector(value, place);
}

FRUnitVector ReadDirection(const Record& value, const RecordPlace& place)
{
    // Goes through Direction and not Vector, as the result has to serve as a unit vector.
    const auto [x, y, z] = Direction(value, place);
    return {x, y, z};
}

// Where a turn feature turns; the axis and the location type are zero when left out, the
// axis position is the origin.
CMfgTurnPlacement ReadPlacement(const RecordMembers& members, const RecordPlace& place)
{
    CMfgTurnPlacement placement;
    if (const auto axis = members.find(RecordMember::TurnAxis))
        placement.turnAxis = ReadVector(*axis, place.member("turnAxis"));
    if (const auto position = members.find(RecordMember::TurnAxisPosition))
        placement.axisPosition = ReadPosition(*position, place.member("turnAxisPosition"));
    if (const auto location = members.find(RecordMember::LocationType))
    {
        // The integer test comes first, so that the range is compared only for a whole number. 0
        // and 2147483647 pass; -1 and 2147483648 fail.
        if (!location->is_number_integer() || location->get<std::int64_t>() < 0 ||
            location->get<std::int64_t>() > std::numeric_limits<int>::max())
            FailAt(place.member("locationType"),
                   "must be a location type code (a whole number from 0)");
        // The bounds above make this narrowing lossless.
        placement.locationType = static_cast<int>(location->get<std::int64_t>());
    }
    return placement;
}

int TypeCode(const RecordMembers& members, const RecordPlace& place)
{
    // The type is the one member that every record must have, since nothing else in it can be
    // judged before the kind is known.
    const Record value = members.required(place, RecordMember::Type);
    // Checks only the form and range of the code, as for the location type. A code in range that
    // KindOf does not know still passes.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() > std::numeric_limits<int>::max())
        FailAt(place.member("type"), "must be a feature type code (a whole number from 0)");
    return static_cast<int>(value.get<std::int64_t>());
}

template <class Measures>
Measures ReadMeasures(const RecordMembers& members, const RecordPlace& place,
                      Fields<Measures> fields)
{
    // Only the measures that the table lists are set here.
    Measures measures;
    // Runs in table order, which decides the failure reported when several members are missing: a
    // counterbore with neither depth nor bore depth fails at its depth.
    for (const Field<Measures>& field : fields)
        measures.*field.member = RequiredLength(members, place, field.name);
    return measures;
}

template <class Measures>
std::vector<std::string_view> NamesOf(Fields<Measures> fields, const char* children)
{
    // The result holds views and not copies of the text. ExtraMembers keeps such lists in statics,
    // so the text behind every name must last as long as the program.
    std::vector<std::string_view> names = {children};
    for (const Field<Measures>& field : fields)
        names.push_back(RecordMembers::NameOf(field.name));
    return names;
}

// The names, then more names.
std::vector<std::string_view> Joined(std::vector<std::string_view> names,
                                     std::span<const std::string_view> more)
{
    // The list is taken by value, so nested calls can pass a temporary along and extend it.
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// The members each kind accepts beyond "type", "faces", "axis" and the relations; made once,
// as every record asks.
const std::vector<std::string_view>& ExtraMembers(Kind kind)
{
    // These lists are built on the first call and then returned by reference, so callers can hold
    // the result without copying it.
    static const std::vector<std::string_view> none;
    static const auto hole =
        Joined({"radius", "radiusAtExtent1", "radiusAtExtent2", "depth", "cfl"},
               HoleRecordReader::HoleMembers());
    static const auto chain = Joined({"members"}, HoleRecordReader::ChainMembers());
    static const std::vector<std::string_view> bottomDepth = {"bottomDepth"};
    static const std::vector<std::string_view> bottomAngle = {"bottomAngle"};
    static const std::vector<std::string_view> taperAngles = {"bottomDepth", "taperAngle"};
    // For a counterbore this gives "members", the four measures of its table, the shared chain
    // members and "bottomDepth". The other compound and simple chains are put together in the same
    // way.
    static const auto counterBore =
        Joined(Joined(NamesOf(kCounterBoreFields, "members"), HoleRecordReader::ChainMembers()),
               bottomDepth);
    static const auto counterDrill =
        Joined(Joined(NamesOf(kCounterDrillFields, "members"), HoleRecordReader::ChainMembers()),
               bottomDepth);
    static const auto counterSunk =
        Joined(Joined(NamesOf(kCounterSunkFields, "members"), HoleRecordReader::ChainMembers()),
               bottomDepth);
    static const auto simple = Joined(
        Joined(NamesOf(kSimpleFields, "members"), HoleRecordReader::ChainMembers()), bottomAngle);
    static const auto taper = Joined(
        Joined(NamesOf(kTaperFields, "members"), HoleRecordReader::ChainMembers()), taperAngles);
    // The names that ReadPlacement looks for; a placement member added there has to be added here
    // and to the block list too.
    static const std::vector<std::string_view> turn = {"turnAxis", "turnAxisPosition",
                                                       "locationType"};
    static const std::vector<std::string_view> block = {"blockFeatures", "turnAxis",
                                                        "turnAxisPosition", "locationType"};
    // Joining onto an empty list copies the names into a vector, the type that this function
    // returns.
    static const auto milling = Joined({}, MillingRecordReader::MillingMembers());
    static const auto fillet = Joined({}, MillingRecordReader::FilletMembers());
    static const std::vector<std::string_view> cflChain = {"members"};
    switch (kind)
    {
    case Kind::Hole:
        return hole;
    case Kind::HoleChain:
        return chain;
    case Kind::CounterBore:
        return counterBore;
    case Kind::CounterDrill:
        return counterDrill;
    case Kind::CounterSunk:
        return counterSunk;
    case Kind::Simple:
        return simple;
    case Kind::Taper:
        return taper;
    case Kind::Turn:
        return turn;
    case Kind::TurnBlock:
        return block;
    case Kind::Milling:
        return milling;
    case Kind::Fillet:
        return fillet;
    case Kind::CflChain:
        return cflChain;
    // Plain ends here. A new kind without a case would also end here, and its records would be
    // refused for any member of their own.
    default:
        return none;
    }
}

// Decides two things: whether a listed record may have a wrap angle, and whether the hole switches
// of the selection apply to it.
bool IsHole(Kind kind)
{
    switch (kind)
    {
    case Kind::Hole:
    case Kind::HoleChain:
    case Kind::CounterBore:
    case Kind::CounterDrill:
    case Kind::CounterSunk:
    case Kind::Simple:
    case Kind::Taper:
        return true;
    default:
        return false;
    }
}

// With Fillet as value 12 this gives 13 rows, one for each kind.
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Fillet) + 1;
// The basic members every record takes, and those of a top-level hole record.
const std::string_view kFeatureMembers[] = {"type", "faces",   "axis",
                                            "id",   "parents", "interacting"};
// The basic members plus "wrapAngle", which AllowedMembers grants only to holes in a top-level
// list.
const std::string_view kListedHoleMembers[] = {"type",    "faces",       "axis",     "id",
                                               "parents", "interacting", "wrapAngle"};

// The members a record of the kind may have, as a mask; a record with others (or with a
// member of a milled feature, which has no RecordMember) is checked by name.
std::uint64_t AllowedMembers(Kind kind, bool listed)
{
    // Worked out once, on the first call. The first index is the kind; the second is 0 for a child
    // record and 1 for a listed one.
    static const auto masks = []
    {
        std::array<std::array<std::uint64_t, 2>, kKinds> made{};
        for (std::size_t k = 0; k < kKinds; ++k)
        {
            const std::uint64_t extra = RecordMembers::MaskOf(ExtraMembers(static_cast<Kind>(k)));
            made[k][0] = RecordMembers::MaskOf(kFeatureMembers) | extra;
            // Only hole kinds differ between the two columns; for the others both masks are equal.
            made[k][1] = (IsHole(static_cast<Kind>(k)) ? RecordMembers::MaskOf(kListedHoleMembers)
                                                       : RecordMembers::MaskOf(kFeatureMembers)) |
                         extra;
        }
        return made;
    }();
    return masks[static_cast<std::size_t>(kind)][listed ? 1 : 0];
}

// Judges a top-level feature after it has been made. Children of a chain or block are not asked
// about, so they stay or go with the record that holds them.
bool Recognises(const RecordSelection& selection, const CMfgObject& feature,
                std::optional<double> wrapAngle)
{
    const Kind kind = KindOf(feature.GetType());
    if (IsHole(kind))
    {
        // A compound hole needs both switches: with holes on and compoundHoles off, a counterbore
        // is left out while a simple hole stays.
        const bool compound =
            kind == Kind::CounterBore || kind == Kind::CounterDrill || kind == Kind::CounterSunk;
        // Having a wrap angle is what makes a hole partial, whatever its size. With a minimum of
        // 3.0, an angle of 3.0 is accepted and 2.9 is not, and neither passes when partialHoles is
        // off.
        const bool partial = wrapAngle.has_value();
        return selection.holes && (!compound || selection.compoundHoles) &&
               (!partial ||
                (selection.partialHoles && *wrapAngle >= selection.partialHoleMinWrapAngle));
    }
    if (kind == Kind::Milling)
        return selection.millingFeatures;
    // Turn features, turn blocks, fillets, CFL chains and plain features have no switch and are
    // always recognised.
    return true;
}
} // namespace

// The members are initialised in the order of their declaration: m_root is built from m_rootText
// and m_millTurnPlace from m_root, so these three must stay declared in that order.
MachiningRecordReader::MachiningRecordReader(IBody* body, std::string rootPointer)
    : m_faces(body), m_rootText(std::move(rootPointer)), m_root{nullptr, m_rootText},
      m_millTurnPlace(m_root.member("millTurn"))
{
    const auto records = vortell::GetRecognitionRecords(body, "machining");
    // A body without records is not a failure: the lists stay empty, the counts are 0 and the read
    // methods have nothing to do.
    if (!records)
        return;
    ReadRecords(
        [&]
        {
            CheckMembers(*records, m_root, {"features", "millTurn"});
            m_features = OptionalArray(*records, m_root, "features");
            m_millTurn = Optional(*records, "millTurn");
            // Without a "millTurn" member the regions, the mill-turn features and the profiles all
            // stay empty.
            if (!m_millTurn)
                return;
            CheckMembers(*m_millTurn, m_millTurnPlace, {"regions", "features", "profiles"});
            m_regions = OptionalArray(*m_millTurn, m_millTurnPlace, "regions");
            // Both sections name their list "features"; this one lies under "millTurn", so its
            // failures are reported from m_millTurnPlace.
            m_millTurnFeatures = OptionalArray(*m_millTurn, m_millTurnPlace, "features");
            m_profiles = OptionalArray(*m_millTurn, m_millTurnPlace, "profiles");
        });
}

vortell::TapeMember MachiningRecordReader::list(RecordSection section) const
{
    return section == RecordSection::Automatic ? m_features : m_millTurnFeatures;
}

// Counts the entries of the list as they stand, including null records and those that a selection
// would leave out. It is also the number of times that a full readFeatures run calls `step`.
std::size_t MachiningRecordReader::featureCount(RecordSection section) const
{
    const auto records = list(section);
    return !records ? 0 : records->size();
}

bool MachiningRecordReader::readFeatures(RecordSection section, const RecordSelection& selection,
                                         FeatureBatch& batch,
                                         const std::function<bool(std::size_t)>& step) const
{
    const auto records = list(section);
    // A missing section counts as read to its end, and `step` is not called.
    if (!records)
        return true;
    const RecordPlace listPlace = section == RecordSection::Automatic
                                      ? m_root.member("features")
                                      : m_millTurnPlace.member("features");
    // Serves as index and as count: the first record is placed at item 0, and then `step` is told
    // 1.
    std::size_t read = 0;
    for (const Record node : *records)
    {
        readFeature(node, listPlace.item(read), selection, batch);
        // Asked after the last record too, so false there still reports a stopped run. What was
        // read before the stop remains in the batch.
        if (!step(++read))
            return false;
    }
    return true;
}

// Reads the record in full before asking the selection, because the judgement needs the finished
// feature and its wrap angle. A record that will be left out must therefore still be well formed.
void MachiningRecordReader::readFeature(const Record& node, const RecordPlace& place,
                                        const RecordSelection& selection, FeatureBatch& batch) const
{
    ReadRecords(
        [&]
        {
            // These three marks note how far the batch had grown, so that everything this record
            // adds, children included, can be taken back.
            const ObjectStore::Mark made = batch.owned.mark();
            const std::size_t named = batch.ids.size();
            const std::size_t related = batch.relations.size();
            std::optional<double> wrapAngle;
            CMfgObject* feature = readRecord(node, place, batch, true, &wrapAngle);
            // A null record gives no feature; it skips the selection and is added below as a null
            // entry, which keeps its position in the list.
            if (feature && !Recognises(selection, *feature, wrapAngle))
            {
                // Must run before the ids are cut off. If 5 ids were known and the record with its
                // two members added 3, entries 5 to 7 are noted as left out and the list returns
                // to 5.
                for (std::size_t i = named; i < batch.ids.size(); ++i)
                    batch.leftOutIds.push_back(batch.ids[i].first);
                batch.ids.resize(named);
                batch.relations.resize(related);
                // Comes after the ids and relations are cut back, as those entries point to
                // objects made since the mark.
                batch.owned.rewind(made);
                return;
            }
            batch.features.push_back(feature);
        });
}

// Makes one record and, through readChildList, the records within it. The type has to be read
// first, since the accepted members and the class to make both follow from it.
CMfgObject* MachiningRecordReader::readRecord(const Record& node, const RecordPlace& place,
                                              FeatureBatch& batch, bool listed,
                                              std::optional<double>* wrapAngle) const
{
    if (node.is_null())
        return nullptr;
    if (!node.is_object())
        FailAt(place, "must be a feature record (an object) or null");
    const RecordMembers members(node);
    const int type = TypeCode(members, place);
    const Kind kind = KindOf(type);
    // The mask is the quick test. When it fails, the check by name either finds the member at
    // fault or accepts one that merely has no RecordMember.
    if (!members.onlyOf(AllowedMembers(kind, listed)))
    {
        if (listed && IsHole(kind))
            CheckMembers(node, place,
                         {"type", "faces", "axis", "id", "parents", "interacting", "wrapAngle"},
                         ExtraMembers(kind));
        else
            CheckMembers(node, place, {"type", "faces", "axis", "id", "parents", "interacting"},
                         ExtraMembers(kind));
    }
    // Read ahead of the switch because every kind takes its faces and axis when it is made. Both
    // may be left out, giving no faces and a default vector.
    FeatureFaces faces = readFaces(members, place, RecordMember::Faces);
    const auto axisValue = members.find(RecordMember::Axis);
    const FRVector axis = axisValue ? ReadVector(*axisValue, place.member("axis")) : FRVector();

    CMfgObject* feature = nullptr;
    // A hole or a chain, known from the kind it was made as.
    CMfgHoleFeature* hole = nullptr;
    CMfgHoleChain* chain = nullptr;
    // Every Kind has a case here, and the switch has no default. A new kind without one would
    // leave `feature` null, and it is dereferenced after the switch.
    switch (kind)
    {
    case Kind::Hole:
    {
        CMfgHoleFeature::Measures m;
        m.radius = RequiredLength(members, place, RecordMember::Radius);
        // A hole that gives only its radius is a straight one: with a radius of 0.005, both
        // extents become 0.005 as well.
        m.radiusAtExtent1 = OptionalLength(members, place, RecordMember::RadiusAtExtent1, m.radius);
        m.radiusAtExtent2 = OptionalLength(members, place, RecordMember::RadiusAtExtent2, m.radius);
        m.depth = RequiredLength(members, place, RecordMember::Depth);
        m.cfl = members.flag(place, RecordMember::Cfl);
        feature = hole = batch.owned.make<CMfgHoleFeature>(type, std::move(faces), axis, m);
        break;
    }
    case Kind::HoleChain:
        // The arguments are evaluated before the call, so the members are already in the batch
        // when their chain is made. The list from readMembers is a temporary that ends with this
        // statement, so no view of it may be kept beyond the call.
        feature = chain = batch.owned.make<CMfgHoleChain>(
            type, std::move(faces), axis, readMembers(members, place, batch).items());
        break;
    case Kind::CounterBore:
        // Members and measures are both arguments of one call, and C++ does not fix their order.
        // When both are at fault, either failure may be the one reported.
        feature = chain = batch.owned.make<CMfgCounterBoreHole>(
            type, std::move(faces), axis, readMembers(members, place, batch).items(),
            ReadMeasures(members, place, kCounterBoreFields));
        break;
    case Kind::CounterDrill:
        feature = chain = batch.owned.make<CMfgCounterDrillHole>(
            type, std::move(faces), axis, readMembers(members, place, batch).items(),
            ReadMeasures(members, place, kCounterDrillFields));
        break;
    case Kind::CounterSunk:
        feature = chain = batch.owned.make<CMfgCounterSunkHole>(
            type, std::move(faces), axis, readMembers(members, place, batch).items(),
            ReadMeasures(members, place, kCounterSunkFields));
        break;
    case Kind::Simple:
        feature = chain = batch.owned.make<CMfgSimpleHole>(
            type, std::move(faces), axis, readMembers(members, place, batch).items(),
            ReadMeasures(members, place, kSimpleFields));
        break;
    case Kind::Taper:
        feature = chain = batch.owned.make<CMfgTaperHole>(
            type, std::move(faces), axis, readMembers(members, place, batch).items(),
            ReadMeasures(members, place, kTaperFields));
        break;
    case Kind::Milling:
    {
        // The reader keeps the feature in the batch itself, after its interpretations.
        CMfgMillingFeature* milling = MillingRecordReader(*this).readMilling(
            node, place, type, std::move(faces), axis, batch);
        // This case returns early, so it repeats the closing steps for relations and wrap angle. A
        // change to those steps after the switch has to be made here as well.
        HoleRecordReader::readRelations(members, place, *milling, batch);
        if (wrapAngle != nullptr)
            *wrapAngle = HoleRecordReader::WrapAngle(members, place);
        return milling;
    }
    case Kind::Fillet:
        // ReadFillet is given the raw record and not `members`, because members of milled features
        // have no RecordMember to look them up by.
        feature = batch.owned.make<CMfgFilletFeature>(type, std::move(faces), axis,
                                                      MillingRecordReader::ReadFillet(node, place));
        break;
    case Kind::Turn:
        feature = batch.owned.make<CMfgTurnFeature>(type, std::move(faces), axis,
                                                    ReadPlacement(members, place));
        break;
    case Kind::TurnBlock:
        // The block's features are read as child records, so each may be of any kind, and a null
        // one leaves a null entry.
        feature = batch.owned.make<CMfgTurnBlockFeature>(
            type, std::move(faces), axis,
            readChildren(members, place, RecordMember::BlockFeatures, batch),
            ReadPlacement(members, place));
        break;
    case Kind::CflChain:
        feature = batch.owned.make<CMfgCflChain>(
            type, std::move(faces), axis,
            readChildren(members, place, RecordMember::Members, batch));
        break;
    case Kind::Plain:
        feature = batch.owned.make<CMfgFeature>(type, std::move(faces), axis);
        break;
    }
    // The second stage for holes and chains: it works on the finished object, with the same record
    // and place. At most one of the two pointers is set.
    const HoleRecordReader holes(*this);
    if (hole != nullptr)
        holes.readHole(members, place, *hole);
    if (chain != nullptr)
        holes.readChain(members, place, *chain);
    // Children pass this point before the record that holds them, since they are read within the
    // switch. Relations are only gathered in the batch here, as a record may name one that comes
    // later.
    HoleRecordReader::readRelations(members, place, *feature, batch);
    // Only readFeature asks for the angle; child records are read with a null pointer.
    if (wrapAngle != nullptr)
        *wrapAngle = HoleRecordReader::WrapAngle(members, place);
    return feature;
}

// Does the same as the overload below, but looks the member up in the record by its text.
std::vector<CMfgObject*> MachiningRecordReader::readChildren(const Record& node,
                                                             const RecordPlace& place,
                                                             const char* name,
                                                             FeatureBatch& batch) const
{
    const auto records = OptionalArray(node, place, name);
    if (!records)
        return {};
    // Sized in full beforehand with null pointers, as readChildList fills places and does not
    // append.
    std::vector<CMfgObject*> children(records->size());
    readChildList(*records, place.member(name), batch, children);
    return children;
}

std::vector<CMfgObject*> MachiningRecordReader::readChildren(const RecordMembers& members,
                                                             const RecordPlace& place,
                                                             RecordMember member,
                                                             FeatureBatch& batch) const
{
    const auto records = members.optionalArray(place, member);
    if (!records)
        return {};
    std::vector<CMfgObject*> children(records->size());
    readChildList(*records, place.member(RecordMembers::NameOf(member)), batch, children);
    return children;
}

OneInPlace<CMfgObject*> MachiningRecordReader::readMembers(const RecordMembers& members,
                                                           const RecordPlace& place,
                                                           FeatureBatch& batch) const
{
    const auto records = members.optionalArray(place, RecordMember::Members);
    if (!records)
        return {};
    // The count is narrowed to 32 bits, the size type of this list.
    OneInPlace<CMfgObject*> children(static_cast<std::uint32_t>(records->size()));
    // Hands over a view of the list's own storage, so the members are written straight into it.
    readChildList(*records, place.member("members"), batch, {children.begin(), children.size()});
    return children;
}

void MachiningRecordReader::readChildList(const Record& records, const RecordPlace& place,
                                          FeatureBatch& batch,
                                          std::span<CMfgObject*> children) const
{
    // `children` must have at least as many places as there are records; the loop does not check
    // this.
    std::size_t i = 0;
    for (const Record record : records)
    {
        // Passing false for `listed` refuses a wrap angle in a child record. The index becomes
        // part of the place, so a failure deep in a chain names each level down to it.
        children[i] = readRecord(record, place.item(i), batch, false);
        ++i;
    }
}

// Looks the list up by its text, where the overload below uses a RecordMember; both end in
// readFaceList. A missing member gives an empty set of faces.
FeatureFaces MachiningRecordReader::readFaces(const Record& node, const RecordPlace& place,
                                              std::string_view name) const
{
    const auto ids = OptionalArray(node, place, name);
    return !ids ? FeatureFaces() : readFaceList(*ids, place.member(name));
}

FeatureFaces MachiningRecordReader::readFaces(const RecordMembers& members,
                                              const RecordPlace& place, RecordMember member) const
{
    const auto ids = members.optionalArray(place, member);
    return !ids ? FeatureFaces() : readFaceList(*ids, place.member(RecordMembers::NameOf(member)));
}

FeatureFaces MachiningRecordReader::readFaceList(const Record& ids, const RecordPlace& place) const
{
    // Sized for all ids first, then filled by index, so faces keep the order of the record. An id
    // listed twice takes two places.
    FeatureFaces faces(static_cast<std::uint32_t>(ids.size()));
    std::uint32_t i = 0;
    for (const Record id : ids)
    {
        faces.put(i, readFace(id, place.item(i)));
        ++i;
    }
    return faces;
}

CComPtr<IFace> MachiningRecordReader::readFace(const Record& id, const RecordPlace& place) const
{
    CComPtr<IFace> face;
    // Two failures are told apart: a value that cannot be an id at all, and a well-formed id that
    // finds no face.
    const HRESULT hr = m_faces.find(id, &face);
    if (hr == E_INVALIDARG)
        FailAt(place, "must be a face id (a non-empty string or an integer)");
    // Compares with S_OK instead of testing for failure, so that a success code such as S_FALSE
    // also counts as not found. A face that is returned was therefore really found.
    if (hr != S_OK)
        FailAt(place, "unknown face " + id.dump());
    return face;
}

std::vector<RegionRecord> MachiningRecordReader::readRegions() const
{
    std::vector<RegionRecord> regions;
    if (!m_regions)
        return regions;
    const RecordPlace regionsPlace = m_millTurnPlace.member("regions");
    ReadRecords(
        [&]
        {
            for (const Record node : *m_regions)
            {
                // The number of regions so far doubles as the index of this record. That holds
                // only while each pass adds exactly one region.
                const RecordPlace place = regionsPlace.item(regions.size());
                CheckMembers(node, place, {"axis", "position"});
                const auto axis = Optional(node, "axis");
                const auto position = Optional(node, "position");
                // True when just one of the two is given. With an axis alone, the message names
                // "position" as missing.
                if ((!axis) != (!position))
                    FailAt(place,
                           std::string("missing member ") + (axis ? "\"position\"" : "\"axis\"") +
                               " (a region gives both its axis and a point on it, or neither)");
                RegionRecord region;
                // The check above lets this one test stand for both values, so the position can be
                // read without asking again.
                if (axis)
                {
                    region.axis = ReadDirection(*axis, place.member("axis"));
                    region.position = ReadPosition(*position, place.member("position"));
                }
                regions.push_back(region);
            }
        });
    return regions;
}

std::size_t MachiningRecordReader::profileCount() const
{
    return !m_profiles ? 0 : m_profiles->size();
}

bool MachiningRecordReader::readProfiles(
    const std::function<bool(const ProfileRecord&, std::size_t)>& take) const
{
    // A missing list counts as read to its end, and `take` is not called.
    if (!m_profiles)
        return true;
    const RecordPlace listPlace = m_millTurnPlace.member("profiles");
    std::size_t index = 0;
    for (const Record node : *m_profiles)
    {
        // Each profile is read just before it is handed over. If the one at index 3 is malformed,
        // `take` has already had 0 to 2; and after a stop the remaining ones are not checked at
        // all.
        if (!take(readProfile(node, listPlace.item(index)), index))
            return false;
        ++index;
    }
    return true;
}

// Gives a complete profile or throws. The face, curve type and both ends are required; the point
// between them depends on the curve type.
ProfileRecord MachiningRecordReader::readProfile(const Record& node, const RecordPlace& place) const
{
    return ReadRecords(
        [&]
        {
            CheckMembers(node, place, {"face", "curveType", "start", "end", "intermediate"});
            ProfileRecord profile{readFace(Required(node, place, "face"), place.member("face")),
                                  {}};
            const Record& type = Required(node, place, "curveType");
            // Compared as a number, so 1 and 1.0 both mean an arc, while 0.5 or a text is refused.
            // The type test has to come before the value is taken.
            if (!type.is_number() || (type.get<double>() != 0.0 && type.get<double>() != 1.0))
                FailAt(place.member("curveType"), "must be 0 (straight) or 1 (circular arc)");
            const auto curveType = static_cast<FR_CURVE_TYPE>(type.get<double>());
            const FRPosition start =
                ReadPosition(Required(node, place, "start"), place.member("start"));
            const FRPosition end = ReadPosition(Required(node, place, "end"), place.member("end"));
            const auto intermediate = Optional(node, "intermediate");
            // Two ends do not determine an arc, so only a straight segment may leave the point
            // out.
            if (!intermediate && curveType == FR_CURVE_CIRCULAR_ARC)
                FailAt(place,
                       "missing member \"intermediate\" (an arc needs a point between its ends)");
            // A straight segment without the point gets its midpoint: from (0, 0, 0) to (0.02, 0,
            // 0) this is (0.01, 0, 0). A point that is given is used unchanged.
            const FRPosition middle =
                intermediate ? ReadPosition(*intermediate, place.member("intermediate"))
                             : start + (end - start) * 0.5;
            profile.segment = FRProfileSegment(curveType, start, end, middle);
            return profile;
        });
}

// Lets the receiver of a profile reject it with the same kind of place that the reader's own
// checks give. `index` is the one that readProfiles passed to `take`, counted from 0.
void MachiningRecordReader::failProfile(std::size_t index, const std::string& message) const
{
    ThrowRecordFault({m_millTurnPlace.member("profiles").item(index).pointer(), message});
}
