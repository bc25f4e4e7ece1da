// The ids that a part file gives a body's faces and edges, each with the entity it names:
// the ids' text in one block and an open-addressing table of places in it, instead of a
// string and a node per id.
#pragma once

#include <VoPublished.h>
#include <vortell/JsonTape.h>
#include <vortell/VortellApi.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vortell
{
// A face or an edge, by its index in its body.
struct BodyEntity
{
    LONG kind = voEntityFace; // voEntityFace or voEntityEdge
    int index = 0;
};

class VORTELL_API RecordIdTable
{
public:
    // False, and nothing added, when the id is taken. The id must not be empty.
    bool add(std::string_view id, BodyEntity entity);
    // A file mostly names ids in the order it gave them, or every second one: once two lookups
    // in a row found entries the same step apart, the entry one more step on is tried before
    // the table, whose slots a large body's lookups would otherwise jump around in.
    std::optional<BodyEntity> find(std::string_view id) const
    {
        if (m_steady)
        {
            const std::uint32_t next = m_lastFound + m_step;
            if (next < m_entries.size() && SameText(text(next), id))
            {
                m_lastFound = next;
                return entity(next);
            }
        }
        return lookUp(id);
    }
    // The id of an entity; empty when it has none. Looks at every id: for messages only.
    std::string_view idOf(BodyEntity entity) const;
    std::size_t size() const { return m_entries.size(); }
    // Gives back the room that the text and the entries grew beyond what they hold.
    void shrink()
    {
        m_text.shrink_to_fit();
        m_entries.shrink_to_fit();
    }

private:
    // An id in the order added: where its text ends (it starts where the one before ends) and
    // what it names.
    struct Entry
    {
        std::uint32_t end = 0;
        std::uint32_t index : 31 = 0;
        std::uint32_t edge : 1 = 0;
    };
    // 8 bytes, so that the table the lookups jump around in stays small. An entry of 0 marks a
    // free slot.
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0; // the entry's position plus one
    };

    static std::uint32_t Hash(std::string_view id);
    // The text of the entry at `position`.
    std::string_view text(std::size_t position) const
    {
        const std::uint32_t start = position == 0 ? 0 : m_entries[position - 1].end;
        return {m_text.data() + start, m_entries[position].end - start};
    }
    BodyEntity entity(std::size_t position) const
    {
        const Entry& entry = m_entries[position];
        return {entry.edge != 0 ? voEntityEdge : voEntityFace, static_cast<int>(entry.index)};
    }
    // What find finds when the entry one step on is not the id.
    std::optional<BodyEntity> lookUp(std::string_view id) const;
    // The slot that holds `id`, or the free slot where it belongs.
    std::size_t slotOf(std::string_view id, std::uint32_t hash) const;
    void grow();

    std::vector<char> m_text;
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots; // a power of two of them, at most three quarters in use
    // The last entry found and the step from the one found before, for find.
    mutable std::uint32_t m_lastFound = 0;
    mutable std::uint32_t m_step = 0;
    mutable bool m_steady = false;
};
} // namespace vortell
