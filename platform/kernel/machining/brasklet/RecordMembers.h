// The members of one feature record, found in one pass over it: a reader asks for a dozen
// members of a record, and a search by name for each costs more than reading the record.
#pragma once

#include <vortell/JsonPlace.h>
#include <vortell/JsonRead.h>
#include <vortell/JsonTape.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

// The members that feature records of holes, chains and turned features have.
enum class RecordMember : std::uint8_t
{
    Type,
    Faces,
    Axis,
    Id,
    Parents,
    Interacting,
    WrapAngle,
    Radius,
    RadiusAtExtent1,
    RadiusAtExtent2,
    Depth,
    Cfl,
    Start,
    End,
    Position,
    DraftAngle,
    SurfaceType,
    EndFaces1,
    SupportEndFaces1,
    SupportEndFaces2,
    ShellFaces,
    Members,
    ChainType,
    EndFaces2,
    HoleDiameter,
    BoreDiameter,
    BoreDepth,
    DrillDiameter,
    DrillDepth,
    SinkDiameter,
    SinkDepth,
    BottomDepth,
    BottomAngle,
    TaperAngle,
    TurnAxis,
    TurnAxisPosition,
    LocationType,
    BlockFeatures,
    Count,
};

class RecordMembers
{
public:
    static std::string_view NameOf(RecordMember member);
    // The members of those names; names that are no RecordMember are left out.
    static std::uint64_t MaskOf(std::span<const std::string_view> names);

    // The record must be an object.
    explicit RecordMembers(const vortell::TapeValue& node);
    // Not copied: the places of members not present are never set.
    RecordMembers(const RecordMembers&) = delete;
    RecordMembers& operator=(const RecordMembers&) = delete;

    const vortell::TapeValue& node() const { return m_node; }
    // True when every member of the record is one of `allowed`.
    bool onlyOf(std::uint64_t allowed) const { return m_allKnown && (m_present & ~allowed) == 0; }
    // True when the record has any of the members.
    bool hasAny(std::initializer_list<RecordMember> members) const
    {
        std::uint64_t mask = 0;
        for (const RecordMember member : members)
            mask |= std::uint64_t{1} << static_cast<unsigned>(member);
        return (m_present & mask) != 0;
    }
    vortell::TapeMember find(RecordMember member) const
    {
        const auto at = static_cast<std::size_t>(member);
        return (m_present & (std::uint64_t{1} << at)) == 0
                   ? vortell::TapeMember()
                   : vortell::TapeMember(vortell::TapeValue(m_node.tape(), m_at[at]));
    }
    // As vortell::Required, vortell::OptionalArray and vortell::Flag, with the same faults.
    vortell::TapeValue required(const vortell::JsonPlace& place, RecordMember member) const;
    bool flag(const vortell::JsonPlace& place, RecordMember member) const;
    // Inline, as every list of faces and members is read through it.
    vortell::TapeMember optionalArray(const vortell::JsonPlace& place, RecordMember member) const
    {
        const vortell::TapeMember value = find(member);
        if (value && !value->is_array())
            return vortell::OptionalArray(m_node, place, NameOf(member));
        return value;
    }

private:
    vortell::TapeValue m_node;
    // Where each member present sits on the tape; the places of members not present are not
    // set, so that a record's table is not cleared first.
    std::array<std::uint32_t, static_cast<std::size_t>(RecordMember::Count)> m_at;
    std::uint64_t m_present = 0;
    bool m_allKnown = true;
};
