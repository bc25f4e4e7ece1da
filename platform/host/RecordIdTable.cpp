#include "RecordIdTable.h"

#include <functional>
#include <stdexcept>

namespace vortell
{
namespace
{
constexpr std::size_t kFirstSlots = 64;
} // namespace

std::uint32_t RecordIdTable::Hash(std::string_view id)
{
    const std::size_t hash = std::hash<std::string_view>{}(id);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32)) & 0x7fffffffU;
}

std::string_view RecordIdTable::text(std::size_t position) const
{
    const std::uint32_t start = position == 0 ? 0 : m_entries[position - 1].end;
    return {m_text.data() + start, m_entries[position].end - start};
}

std::size_t RecordIdTable::slotOf(std::string_view id, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        if (slot.entry == 0)
            return i;
        if (slot.hash == hash && text(slot.entry - 1) == id)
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
    m_entries.push_back({static_cast<std::uint32_t>(m_text.size()), entity.index});
    slot.hash = hash;
    slot.edge = entity.kind == voEntityEdge ? 1 : 0;
    slot.entry = static_cast<std::uint32_t>(m_entries.size());
    return true;
}

std::optional<BodyEntity> RecordIdTable::find(std::string_view id) const
{
    if (m_entries.empty() || id.empty())
        return std::nullopt;
    const Slot& slot = m_slots[slotOf(id, Hash(id))];
    if (slot.entry == 0)
        return std::nullopt;
    return BodyEntity{slot.edge != 0 ? voEntityEdge : voEntityFace,
                      m_entries[slot.entry - 1].index};
}

std::string_view RecordIdTable::idOf(BodyEntity entity) const
{
    const std::uint32_t edge = entity.kind == voEntityEdge ? 1 : 0;
    for (const Slot& slot : m_slots)
        if (slot.entry != 0 && slot.edge == edge && m_entries[slot.entry - 1].index == entity.index)
            return text(slot.entry - 1);
    return {};
}
} // namespace vortell
