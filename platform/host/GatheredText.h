// A text gathered from pieces into memory of its own, for a value that the reading window does
// not hold. It grows by reallocation, which moves large blocks by their pages instead of copying
// them, and gives back what it did not fill once it is cut to the value.
#pragma once

#include "PartTextReader.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace vortell
{
class GatheredText
{
public:
    void append(std::string_view text);
    // Reads the next piece, at most `most` bytes, onto the end; false when the text has ended.
    bool read(const TextPieces& pieces, std::size_t most);
    // Keeps only the first `size` bytes.
    void cut(std::size_t size);

    std::string_view text() const { return {m_bytes.get(), m_size}; }

private:
    struct Free
    {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    // Room for `more` bytes after the text.
    char* room(std::size_t more);
    void reallocate(std::size_t capacity);

    std::unique_ptr<char[], Free> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
} // namespace vortell
