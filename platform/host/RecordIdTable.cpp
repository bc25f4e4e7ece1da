#include "RecordIdTable.h"

#include <cstring>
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
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t RecordIdTable::slotOf(std::string_view id, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        if (slot.length == 0 || (slot.hash == hash && slot.length == id.size() &&
                                 std::memcmp(m_text.data() + slot.at, id.data(), id.size()) == 0))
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
        if (slot.length == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].length != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

bool RecordIdTable::add(std::string_view id, BodyEntity entity)
{
    if (id.empty())
        throw std::invalid_argument("an empty face or edge id");
    if (id.size() >= (std::size_t{1} << 31) || m_text.size() + id.size() > UINT32_MAX)
        throw std::length_error("the face and edge ids of a body take more than 4 GB");
    if ((m_size + 1) * 4 > m_slots.size() * 3)
        grow();
    const std::uint32_t hash = Hash(id);
    Slot& slot = m_slots[slotOf(id, hash)];
    if (slot.length != 0)
        return false;
    const auto at = static_cast<std::uint32_t>(m_text.size());
    m_text.insert(m_text.end(), id.begin(), id.end());
    slot.hash = hash;
    slot.at = at;
    slot.length = static_cast<std::uint32_t>(id.size());
    slot.edge = entity.kind == voEntityEdge ? 1 : 0;
    slot.index = entity.index;
    ++m_size;
    return true;
}

std::optional<BodyEntity> RecordIdTable::find(std::string_view id) const
{
    if (m_size == 0 || id.empty())
        return std::nullopt;
    const Slot& slot = m_slots[slotOf(id, Hash(id))];
    if (slot.length == 0)
        return std::nullopt;
    return BodyEntity{slot.edge != 0 ? voEntityEdge : voEntityFace, slot.index};
}

std::string_view RecordIdTable::idOf(BodyEntity entity) const
{
    const std::uint32_t edge = entity.kind == voEntityEdge ? 1 : 0;
    for (const Slot& slot : m_slots)
        if (slot.length != 0 && slot.edge == edge && slot.index == entity.index)
            return text(slot);
    return {};
}
} // namespace vortell
