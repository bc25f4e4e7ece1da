#include "RecordMembers.h"

#include <vortell/JsonRead.h>

#include <cstddef>

namespace
{
constexpr std::size_t kMemberCount = static_cast<std::size_t>(RecordMember::Count);
static_assert(kMemberCount <= 64, "a member mask holds 64 members");

constexpr std::array<std::string_view, kMemberCount> kNames = {"type",
                                                               "faces",
                                                               "axis",
                                                               "id",
                                                               "parents",
                                                               "interacting",
                                                               "wrapAngle",
                                                               "radius",
                                                               "radiusAtExtent1",
                                                               "radiusAtExtent2",
                                                               "depth",
                                                               "cfl",
                                                               "start",
                                                               "end",
                                                               "position",
                                                               "draftAngle",
                                                               "surfaceType",
                                                               "endFaces1",
                                                               "supportEndFaces1",
                                                               "supportEndFaces2",
                                                               "shellFaces",
                                                               "members",
                                                               "chainType",
                                                               "endFaces2",
                                                               "holeDiameter",
                                                               "boreDiameter",
                                                               "boreDepth",
                                                               "drillDiameter",
                                                               "drillDepth",
                                                               "sinkDiameter",
                                                               "sinkDepth",
                                                               "bottomDepth",
                                                               "bottomAngle",
                                                               "taperAngle",
                                                               "turnAxis",
                                                               "turnAxisPosition",
                                                               "locationType",
                                                               "blockFeatures"};

constexpr std::uint8_t kNone = 0xFF;
constexpr std::size_t kTableSize = 256;

std::size_t Hash(std::string_view name)
{
    return (name.size() * 37 + static_cast<unsigned char>(name.front()) * 11 +
            static_cast<unsigned char>(name.back()) * 5 +
            static_cast<unsigned char>(name[name.size() / 2])) %
           kTableSize;
}

// The names by hash, each slot holding a member or kNone; a taken slot passes a name on to
// the next.
struct NameTable
{
    std::array<std::uint8_t, kTableSize> members;

    NameTable()
    {
        members.fill(kNone);
        for (std::size_t i = 0; i < kMemberCount; ++i)
        {
            std::size_t slot = Hash(kNames[i]);
            while (members[slot] != kNone)
                slot = (slot + 1) % kTableSize;
            members[slot] = static_cast<std::uint8_t>(i);
        }
    }

    std::uint8_t find(std::string_view name) const
    {
        if (name.empty())
            return kNone;
        for (std::size_t slot = Hash(name);; slot = (slot + 1) % kTableSize)
        {
            const std::uint8_t member = members[slot];
            if (member == kNone || vortell::SameText(kNames[member], name))
                return member;
        }
    }
};

const NameTable& Names()
{
    static const NameTable table;
    return table;
}
} // namespace

std::string_view RecordMembers::NameOf(RecordMember member)
{
    return kNames[static_cast<std::size_t>(member)];
}

std::uint64_t RecordMembers::MaskOf(std::span<const std::string_view> names)
{
    std::uint64_t mask = 0;
    for (const std::string_view name : names)
    {
        const std::uint8_t member = Names().find(name);
        if (member != kNone)
            mask |= std::uint64_t{1} << member;
    }
    return mask;
}

RecordMembers::RecordMembers(const vortell::TapeValue& node) : m_node(node)
{
    const NameTable& names = Names();
    const std::size_t size = node.size();
    for (std::size_t i = 0; i < size; ++i)
    {
        const std::uint8_t member = names.find(node[i].key());
        if (member == kNone)
        {
            m_allKnown = false;
            continue;
        }
        // The first of a repeated name, as a search by name finds it.
        if (m_at[member] == 0)
            m_at[member] = static_cast<std::uint32_t>(i + 1);
        m_present |= std::uint64_t{1} << member;
    }
}

vortell::TapeValue RecordMembers::required(const vortell::JsonPlace& place,
                                           RecordMember member) const
{
    if (const vortell::TapeMember value = find(member))
        return *value;
    return vortell::Required(m_node, place, NameOf(member));
}

vortell::TapeMember RecordMembers::optionalArray(const vortell::JsonPlace& place,
                                                 RecordMember member) const
{
    const vortell::TapeMember value = find(member);
    if (value && !value->is_array())
        return vortell::OptionalArray(m_node, place, NameOf(member));
    return value;
}
