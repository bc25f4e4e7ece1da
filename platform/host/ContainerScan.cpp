#include "vortell/ContainerScan.h"

#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vortell
{
namespace
{
// The bytes that the scan looks at.
constexpr std::array<bool, 256> kCounted = []
{
    std::array<bool, 256> counted{};
    for (const char c : {'"', '\\', ',', '{', '[', '}', ']'})
        counted[static_cast<unsigned char>(c)] = true;
    return counted;
}();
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
    // One of the bytes that count, at i: true when the scan has ended there.
    const auto take = [&](std::size_t i)
    {
        const unsigned char c = bytes[i];
        if (m_inString)
        {
            if (c == '\\')
                m_declined = true;
            m_inString = c != '"';
            return m_declined;
        }
        switch (c)
        {
        case '"':
            m_inString = true;
            break;
        case ',':
            ++m_values;
            break;
        case '{':
        case '[':
            ++m_values;
            ++m_depth;
            break;
        case '}':
        case ']':
            if (--m_depth == 0)
                m_length = i + 1 - start;
            break;
        default: // a backslash outside a string, which the parser declines
            break;
        }
        return m_length.has_value();
    };
    const auto result = [&]() -> std::optional<std::size_t>
    {
        if (m_declined)
            return std::nullopt;
        return start + *m_length;
    };
    std::size_t i = start + m_scanned;
#if defined(__SSE2__)
    // Sixteen bytes at a time: most bytes are none of those that count.
    for (; i + 16 <= text.size(); i += 16)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const auto is = [&](char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
        const __m128i quotes = _mm_or_si128(is('"'), is('\\'));
        const __m128i opening = _mm_or_si128(is('{'), is('['));
        const __m128i closing = _mm_or_si128(is('}'), is(']'));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(quotes, is(',')), _mm_or_si128(opening, closing))));
        for (; mask != 0; mask &= mask - 1)
            if (take(i + static_cast<std::size_t>(std::countr_zero(mask))))
                return result();
    }
#endif
    for (; i < text.size(); ++i)
        if (kCounted[bytes[i]] && take(i))
            return result();
    m_scanned = text.size() - start;
    return std::nullopt;
}
} // namespace vortell
