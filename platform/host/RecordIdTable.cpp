#include "RecordIdTable.h"

#include <cstring>
#include <stdexcept>

namespace vortell
{
namespace
{
constexpr std::size_t kFirstSlots = 64;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;

template <class Word>
std::uint64_t Load(const char* p)
{
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The bytes of a text of 1 to 7 bytes in one word, the same bytes always in the same places.
std::uint64_t ShortWord(const char* p, std::size_t size)
{
    if (size >= 4)
        return Load<std::uint32_t>(p) << 32 | Load<std::uint32_t>(p + size - 4);
    return std::uint64_t{static_cast<unsigned char>(p[0])} << 16 |
           std::uint64_t{static_cast<unsigned char>(p[size / 2])} << 8 |
           static_cast<unsigned char>(p[size - 1]);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
{
    hash = (hash ^ word) * kMultiplier;
    return hash ^ hash >> 32;
}
} // namespace

// Ids are mostly a few bytes ("top12", "hole345"): they are mixed a word at a time inline,
// where a general hash of strings costs a call and a loop over bytes. The last word of a
// longer id may overlap the one before, as the length is mixed in first. The id is not empty.
std::uint32_t RecordIdTable::Hash(std::string_view id)
{
    const char* p = id.data();
    const std::size_t size = id.size();
    std::uint64_t hash = size * kMultiplier;
    if (size < 8)
        hash = Mix(hash, ShortWord(p, size));
    else
    {
        for (std::size_t at = 0; at + 8 < size; at += 8)
            hash = Mix(hash, Load<std::uint64_t>(p + at));
        hash = Mix(hash, Load<std::uint64_t>(p + size - 8));
    }
    // A product's high bits depend on all of its factor's bits, its low bits on few.
    return static_cast<std::uint32_t>(hash * kMultiplier >> 32);
}

std::size_t RecordIdTable::slotOf(std::string_view id, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        if (slot.entry == 0)
            return i;
        if (slot.hash == hash && SameText(text(slot.entry - 1), id))
            return i;
    }
}

void RecordIdTable::grow()
{
    std::vector<Slot> old(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old)
    {
        if (slot.entry == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].entry != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

bool RecordIdTable::add(std::string_view id, BodyEntity entity)
{
    if (id.empty())
        throw std::invalid_argument("an empty face or edge id");
    if (entity.index < 0)
        throw std::invalid_argument("a negative face or edge index");
    if (id.size() >= (std::size_t{1} << 31) || m_text.size() + id.size() > UINT32_MAX ||
        m_entries.size() >= UINT32_MAX)
        throw std::length_error("the face and edge ids of a body take more than 4 GB");
    if ((m_entries.size() + 1) * 4 > m_slots.size() * 3)
        grow();
    const std::uint32_t hash = Hash(id);
    Slot& slot = m_slots[slotOf(id, hash)];
    if (slot.entry != 0)
        return false;
    m_text.insert(m_text.end(), id.begin(), id.end());
    m_entries.push_back({static_cast<std::uint32_t>(m_text.size()),
                         static_cast<std::uint32_t>(entity.index),
                         entity.kind == voEntityEdge ? 1U : 0U});
    slot.hash = hash;
    slot.entry = static_cast<std::uint32_t>(m_entries.size());
    return true;
}

std::optional<BodyEntity> RecordIdTable::lookUp(std::string_view id) const
{
    if (m_entries.empty() || id.empty())
        return std::nullopt;
    const Slot& slot = m_slots[slotOf(id, Hash(id))];
    if (slot.entry == 0)
        return std::nullopt;
    const std::uint32_t found = slot.entry - 1;
    const std::uint32_t step = found - m_lastFound;
    m_steady = step == m_step;
    m_step = step;
    m_lastFound = found;
    return entity(found);
}

std::string_view RecordIdTable::idOf(BodyEntity entity) const
{
    const std::uint32_t edge = entity.kind == voEntityEdge ? 1 : 0;
    for (std::size_t position = 0; position < m_entries.size(); ++position)
        if (m_entries[position].edge == edge &&
            static_cast<int>(m_entries[position].index) == entity.index)
            return text(position);
    return {};
}
} // namespace vortell
