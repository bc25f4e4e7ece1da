/*
 * Converts between UTF-8 and wide text, one wchar_t for each code point. Decoding checks each
 * sequence strictly through sequenceLength and falls back to single bytes, while encoding replaces
 * what cannot be encoded. Neither direction reports an error.
 */
#include "Utf8.h"

namespace mfc::detail
{
namespace
{
bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence at text[i], 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t i, char32_t& value)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        value = lead;
        return 1;
    }
    // The lead byte gives the length and the top bits of the value; minimum is the smallest value
    // that needs that length.
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    // A sequence cut off by the end of the text is rejected before any byte past it is read.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte))
            return 0;
        // Each byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past Unicode's end. C1 81 would decode to
    // 0x41, below the minimum 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

std::wstring fromUtf8(std::string_view text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        char32_t value = 0;
        const std::size_t length = sequenceLength(text, i, value);
        if (length == 0)
        {
            // Only one byte is consumed, so the next may start a valid sequence. A lone E9 becomes
            // U+00E9, which toUtf8 writes as C3 A9, not as the original byte.
            result += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        result += static_cast<wchar_t>(value);
        i += length;
    }
    return result;
}

std::string toUtf8(std::wstring_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const wchar_t ch : text)
    {
        auto value = static_cast<char32_t>(ch);
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = 0xFFFD;
        if (value < 0x80)
            result += static_cast<char>(value);
        else if (value < 0x800)
        {
            result += static_cast<char>(0xC0 | (value >> 6));
            result += static_cast<char>(0x80 | (value & 0x3F));
        }
        else if (value < 0x10000)
        {
            result += static_cast<char>(0xE0 | (value >> 12));
            result += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (value & 0x3F));
        }
        else
        {
            result += static_cast<char>(0xF0 | (value >> 18));
            result += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return result;
}
} // namespace mfc::detail
