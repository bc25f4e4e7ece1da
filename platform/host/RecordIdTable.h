// The ids that a part file gives a body's faces and edges, each with the entity it names:
// the ids' text in one block and an open-addressing table of places in it, instead of a
// string and a node per id.
#pragma once

#include <VoPublished.h>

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

class RecordIdTable
{
public:
    // False, and nothing added, when the id is taken. The id must not be empty.
    bool add(std::string_view id, BodyEntity entity);
    std::optional<BodyEntity> find(std::string_view id) const;
    // The id of an entity; empty when it has none. Looks at every id: for messages only.
    std::string_view idOf(BodyEntity entity) const;
    std::size_t size() const { return m_size; }
    // Gives back the room that the text grew beyond what it holds.
    void shrink() { m_text.shrink_to_fit(); }

private:
    // 16 bytes; a length of 0 marks a free slot (ids are never empty).
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t at = 0;
        std::uint32_t length : 31 = 0;
        std::uint32_t edge : 1 = 0;
        std::int32_t index = 0;
    };

    static std::uint32_t Hash(std::string_view id);
    std::string_view text(const Slot& slot) const { return {m_text.data() + slot.at, slot.length}; }
    // The slot that holds `id`, or the free slot where it belongs.
    std::size_t slotOf(std::string_view id, std::uint32_t hash) const;
    void grow();

    std::vector<char> m_text;
    std::vector<Slot> m_slots; // a power of two of them, at most three quarters in use
    std::size_t m_size = 0;
};
} // namespace vortell
