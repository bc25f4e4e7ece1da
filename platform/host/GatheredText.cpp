/*
 * Gathers bytes in one growing block: room makes space at the end, the caller writes there, then
 * m_size advances.
 */
#include "GatheredText.h"

#include <algorithm>
#include <new>

namespace vortell
{
void GatheredText::append(std::string_view text)
{
    std::copy(text.begin(), text.end(), room(text.size()));
    m_size += text.size();
}

bool GatheredText::read(const TextPieces& pieces, std::size_t most)
{
    const std::size_t got = pieces(std::span<char>(room(most), most));
    m_size += std::min(got, most);
    return got != 0;
}

void GatheredText::cut(std::size_t size)
{
    m_size = std::min(size, m_size);
    // A size of zero keeps the block, since realloc to zero bytes may free it and return null.
    if (m_size != 0)
        reallocate(m_size);
}

char* GatheredText::room(std::size_t more)
{
    if (m_capacity - m_size < more)
        reallocate(std::max(m_size + more, m_capacity * 2));
    return m_bytes.get() + m_size;
}

void GatheredText::reallocate(std::size_t capacity)
{
    // realloc, unlike a new block and a copy, lets the large blocks grow in place.
    void* bytes = std::realloc(m_bytes.get(), capacity);
    if (bytes == nullptr)
        throw std::bad_alloc();
    // A successful realloc has already disposed of the old block, so it must be released, not
    // freed again.
    static_cast<void>(m_bytes.release());
    m_bytes.reset(static_cast<char*>(bytes));
    m_capacity = capacity;
}
} // namespace vortell
