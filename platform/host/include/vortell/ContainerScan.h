// Finding where an array or object of JSON text ends by its brackets alone (its insides are
// not checked), in a text that arrives a window at a time: a scan that meets the end of the
// window goes on from there when it is called again with more of the text, instead of
// reading the container from its start once more.
#pragma once

#include "VortellApi.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace vortell
{
class VORTELL_API ContainerScan
{
public:
    // The index after the container that opens at text[start]; nothing when the text ends
    // first, or when the container is declined. Each call after the first must be given the
    // same container at its `start`, with at least the text the call before had.
    std::optional<std::size_t> end(std::string_view text, std::size_t start);
    // Not an array or object, or one with an escape (which the tape parser does not take).
    bool declined() const { return m_declined; }
    // At most as many values as the container holds: one per comma, opening bracket and
    // brace outside its strings, and one more. Known once the end is found.
    std::size_t values() const { return m_values; }
    // At most as many members as the objects in the container have: one per colon outside its
    // strings. Known once the end is found.
    std::size_t members() const { return m_members; }

private:
    // What the scan has read, counted from the container's start.
    std::size_t m_scanned = 0;
    std::optional<std::size_t> m_length;
    std::size_t m_depth = 0;
    std::size_t m_values = 1;
    std::size_t m_members = 0;
    bool m_inString = false;
    bool m_declined = false;
};
} // namespace vortell
