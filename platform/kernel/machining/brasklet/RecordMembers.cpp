/*
 * Finds the known members of a record in a single pass and remembers where each sits on the tape,
 * with one bit per member in m_present. Names are looked up through a hash table built at compile
 * time, so each costs one hash and at most one comparison. Later queries use the bits and
 * positions alone. When a required member is missing or a flag has the wrong type, the call is
 * passed to the vortell function of the same purpose, which reports the fault.
 */
#include "RecordMembers.h"

#include <vortell/JsonRead.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
constexpr std::size_t kMemberCount = static_cast<std::size_t>(RecordMember::Count);
static_assert(kMemberCount <= 64, "a member mask holds 64 members");

// Indexed by the value of RecordMember, so the order must be that of the enum. A name too few
// leaves an empty entry, which the assertion below catches, but two swapped names would compile
// and read the wrong members.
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

// Two words of 8 bytes cover at most 16, so the middle of a longer name would go uncompared. An
// empty name has no first or last character to hash.
static_assert(std::ranges::all_of(kNames, [](std::string_view name)
                                  { return !name.empty() && name.size() <= 16; }),
              "names are compared as words of up to 16 bytes");

// Cannot be mistaken for a member, as there are at most 64 of them.
constexpr std::uint8_t kNone = 0xFF;
constexpr std::size_t kTableSize = 128;

// Chosen so that no two names share a slot: a name is found by one comparison.
constexpr std::size_t Hash(std::string_view name)
{
    // For "id" this is 2 * 2 + 105 * 11 + 100 * 2 = 1359, which leaves slot 79. The name must not
    // be empty, since its first and last characters are read.
    return (name.size() * 2 + static_cast<unsigned char>(name.front()) * 11 +
            static_cast<unsigned char>(name.back()) * 2) %
           kTableSize;
}

template <class Word>
Word Load(const char* at)
{
    Word word;
    // Copied because a name may start at any address, where reading a whole word through a cast
    // pointer would be undefined.
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether `text` is the name of `member`, compared as two overlapping words each instead of
// by a call to memcmp: a record's every member name is compared once.
bool IsNameOf(std::string_view text, std::uint8_t member)
{
    const std::string_view name = kNames[member];
    const std::size_t size = name.size();
    if (text.size() != size)
        return false;
    const char* x = text.data();
    const char* y = name.data();
    // The second word ends at the last character and overlaps the first as needed: for the 10
    // characters of "draftAngle" the words cover bytes 0 to 7 and 2 to 9.
    if (size >= 8)
        return Load<std::uint64_t>(x) == Load<std::uint64_t>(y) &&
               Load<std::uint64_t>(x + size - 8) == Load<std::uint64_t>(y + size - 8);
    if (size >= 4)
        return Load<std::uint32_t>(x) == Load<std::uint32_t>(y) &&
               Load<std::uint32_t>(x + size - 4) == Load<std::uint32_t>(y + size - 4);
    // Lengths 1 to 3 are covered by the first, middle and last characters; for "id" the last two
    // are the same one.
    return x[0] == y[0] && x[size / 2] == y[size / 2] && x[size - 1] == y[size - 1];
}

// The member in each slot of the names by hash, or kNone.
constexpr std::array<std::uint8_t, kTableSize> kSlots = []
{
    std::array<std::uint8_t, kTableSize> slots{};
    slots.fill(kNone);
    for (std::size_t i = 0; i < kMemberCount; ++i)
    {
        const std::size_t slot = Hash(kNames[i]);
        // Runs while compiling, where reaching a throw is an error, so a new name that collides
        // stops the build.
        if (slots[slot] != kNone)
            throw "two names share a slot: change the hash";
        slots[slot] = static_cast<std::uint8_t>(i);
    }
    return slots;
}();

std::uint8_t FindName(std::string_view name)
{
    if (name.empty())
        return kNone;
    // Unknown names can share a slot with a known one, so a filled slot still has to be confirmed
    // by comparing the text.
    const std::uint8_t member = kSlots[Hash(name)];
    return member != kNone && IsNameOf(name, member) ? member : kNone;
}
} // namespace

std::string_view RecordMembers::NameOf(RecordMember member)
{
    return kNames[static_cast<std::size_t>(member)];
}

std::uint64_t RecordMembers::MaskOf(std::span<const std::string_view> names)
{
    // Bit n stands for the member with value n: "type" and "axis" give bits 0 and 2, a mask of 5.
    std::uint64_t mask = 0;
    for (const std::string_view name : names)
    {
        const auto found = std::ranges::find(kNames, name);
        if (found != kNames.end())
            mask |= std::uint64_t{1} << (found - kNames.begin());
    }
    return mask;
}

RecordMembers::RecordMembers(const vortell::TapeValue& node) : m_node(node)
{
    for (const vortell::TapeValue value : node)
    {
        const std::uint8_t member = FindName(value.key());
        if (member == kNone)
        {
            // An unknown name is not a fault here; it makes onlyOf return false whatever members
            // are allowed.
            m_allKnown = false;
            continue;
        }
        // The first of a repeated name, as a search by name finds it.
        const std::uint64_t bit = std::uint64_t{1} << member;
        // An entry of m_at is written only together with its bit, so m_present must be tested
        // before m_at is read.
        if ((m_present & bit) == 0)
            m_at[member] = value.index();
        m_present |= bit;
    }
}

vortell::TapeValue RecordMembers::required(const vortell::JsonPlace& place,
                                           RecordMember member) const
{
    // The usual case needs no search by name. Only a miss goes on to vortell::Required, which
    // searches the record again and throws its fault.
    if (const vortell::TapeMember value = find(member))
        return *value;
    return vortell::Required(m_node, place, NameOf(member));
}

bool RecordMembers::flag(const vortell::JsonPlace& place, RecordMember member) const
{
    // An absent flag is false. A value that is not a boolean is handed to vortell::Flag for the
    // fault.
    const vortell::TapeMember value = find(member);
    if (value && !value->is_boolean())
        return vortell::Flag(m_node, place, NameOf(member));
    return value && value->get<bool>();
}
