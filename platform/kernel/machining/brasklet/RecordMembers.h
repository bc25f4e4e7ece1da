// The members of one feature record, found in one pass over it: a reader asks for a dozen
// members of a record, and a search by name for each costs more than reading the record.
#pragma once

#include <vortell/JsonPlace.h>
#include <vortell/JsonTape.h>

#include <array>
#include <cstdint>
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

    const vortell::TapeValue& node() const { return m_node; }
    // True when every member of the record is one of `allowed`.
    bool onlyOf(std::uint64_t allowed) const { return m_allKnown && (m_present & ~allowed) == 0; }
    vortell::TapeMember find(RecordMember member) const
    {
        const std::uint32_t at = m_at[static_cast<std::size_t>(member)];
        return at == 0 ? vortell::TapeMember()
                       : vortell::TapeMember(vortell::TapeValue(m_node.tape(), at));
    }
    // As vortell::Required, vortell::OptionalArray and vortell::Flag, with the same faults.
    vortell::TapeValue required(const vortell::JsonPlace& place, RecordMember member) const;
    bool flag(const vortell::JsonPlace& place, RecordMember member) const;
    vortell::TapeMember optionalArray(const vortell::JsonPlace& place, RecordMember member) const;

private:
    vortell::TapeValue m_node;
    // Where each member sits on the tape; 0 when the record has none (no member sits first).
    std::array<std::uint32_t, static_cast<std::size_t>(RecordMember::Count)> m_at{};
    std::uint64_t m_present = 0;
    bool m_allKnown = true;
};
