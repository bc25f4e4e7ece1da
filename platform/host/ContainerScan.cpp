#include "vortell/ContainerScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vortell
{
namespace
{
// The scan reads the text a block at a time, a bit per byte.
constexpr std::size_t kBlock = 64;

// The bytes of a block that the scan looks at.
struct BlockBits
{
    std::uint64_t quotes = 0;
    std::uint64_t backslashes = 0;
    std::uint64_t commas = 0;
    std::uint64_t colons = 0;
    std::uint64_t opening = 0; // brackets and braces
    std::uint64_t closing = 0;
};

BlockBits Classify(const unsigned char* block)
{
    BlockBits bits;
#if defined(__SSE2__)
    for (std::size_t part = 0; part < kBlock / 16; ++part)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
        // '[' and '{', and ']' and '}', differ only in the bit 0x20.
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const auto where = [&](__m128i from, char c)
        {
            const auto mask = static_cast<std::uint16_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(from, _mm_set1_epi8(c))));
            return std::uint64_t{mask} << (part * 16);
        };
        bits.quotes |= where(bytes, '"');
        bits.backslashes |= where(bytes, '\\');
        bits.commas |= where(bytes, ',');
        bits.colons |= where(bytes, ':');
        bits.opening |= where(folded, '{');
        bits.closing |= where(folded, '}');
    }
#else
    for (std::size_t i = 0; i < kBlock; ++i)
    {
        const std::uint64_t bit = std::uint64_t{1} << i;
        switch (block[i])
        {
        case '"':
            bits.quotes |= bit;
            break;
        case '\\':
            bits.backslashes |= bit;
            break;
        case ',':
            bits.commas |= bit;
            break;
        case ':':
            bits.colons |= bit;
            break;
        case '{':
        case '[':
            bits.opening |= bit;
            break;
        case '}':
        case ']':
            bits.closing |= bit;
            break;
        default:
            break;
        }
    }
#endif
    return bits;
}

// Each bit set where the bits at and below it are odd in number: with the quotes' bits, the
// bytes inside strings (without escapes, every quote opens or closes one).
std::uint64_t PrefixParity(std::uint64_t bits)
{
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}
} // namespace

std::optional<std::size_t> ContainerScan::end(std::string_view text, std::size_t start)
{
    if (m_length)
        return start + *m_length;
    if (m_declined || start + m_scanned >= text.size())
        return std::nullopt;
    if (m_scanned == 0 && text[start] != '{' && text[start] != '[')
    {
        m_declined = true;
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = start + m_scanned; at < text.size(); at += kBlock)
    {
        // The last block of the text is read from a copy; the zeros after it count for nothing.
        std::array<unsigned char, kBlock> last;
        const unsigned char* block = bytes + at;
        if (text.size() - at < kBlock)
        {
            std::fill(std::copy(block, bytes + text.size(), last.begin()), last.end(), 0);
            block = last.data();
        }
        const BlockBits bits = Classify(block);
        const std::uint64_t inside = PrefixParity(bits.quotes) ^ (m_inString ? ~0ull : 0);
        const std::uint64_t outside = ~inside;
        // The bytes up to the container's close, all of the block when it does not close here.
        std::uint64_t upToClose = ~0ull;
        for (std::uint64_t brackets = (bits.opening | bits.closing) & outside; brackets != 0;
             brackets &= brackets - 1)
        {
            const std::uint64_t bracket = brackets & (~brackets + 1);
            if ((bits.closing & bracket) == 0)
                ++m_depth;
            else if (--m_depth == 0)
            {
                upToClose = bracket | (bracket - 1);
                break;
            }
        }
        // A backslash outside a string is left to the parser, which declines it.
        if ((bits.backslashes & inside & upToClose) != 0)
        {
            m_declined = true;
            return std::nullopt;
        }
        m_values += static_cast<std::size_t>(
            std::popcount((bits.commas | bits.opening) & outside & upToClose));
        m_members += static_cast<std::size_t>(std::popcount(bits.colons & outside & upToClose));
        if (m_depth == 0)
        {
            m_length = at - start + static_cast<std::size_t>(std::popcount(upToClose));
            return start + *m_length;
        }
        m_inString = (inside >> (kBlock - 1)) != 0;
    }
    m_scanned = text.size() - start;
    return std::nullopt;
}
} // namespace vortell
