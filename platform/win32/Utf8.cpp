#include "win32/utf8.h"

namespace win32
{
namespace
{
bool isScalarValue(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at the front of text and its value; 0
// when the front byte starts no valid sequence.
std::size_t decodeOne(std::string_view text, char32_t& value)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        value = lead;
        return 1;
    }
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
    {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < minimum || !isScalarValue(value))
        return 0;
    return length;
}

// A byte that is no valid UTF-8 stands for itself as one of these, which no
// valid UTF-8 decodes to, so that any byte string comes back whole.
constexpr char32_t kFirstByteEscape = 0xDC80;
constexpr char32_t kLastByteEscape = 0xDCFF;
constexpr char32_t kByteEscapeBase = 0xDC00;
} // namespace

std::string toUtf8(std::wstring_view text)
{
    // Texts are mostly ASCII: their leading ASCII run is copied in one go, not a byte at a time.
    std::size_t ascii = 0;
    while (ascii < text.size() && static_cast<char32_t>(text[ascii]) < 0x80)
        ++ascii;
    std::string out(ascii, '\0');
    for (std::size_t i = 0; i < ascii; ++i)
        out[i] = static_cast<char>(text[i]);
    if (ascii == text.size())
        return out;
    out.reserve(text.size());
    for (wchar_t c : text.substr(ascii))
    {
        const auto value = static_cast<char32_t>(c);
        if (value >= kFirstByteEscape && value <= kLastByteEscape)
            out += static_cast<char>(value - kByteEscapeBase);
        else
            appendUtf8(out, isScalarValue(value) ? value : U'\uFFFD');
    }
    return out;
}

std::wstring fromUtf8(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    while (!text.empty())
    {
        char32_t value = 0;
        std::size_t length = decodeOne(text, value);
        if (length == 0)
        {
            value = kByteEscapeBase + static_cast<unsigned char>(text[0]);
            length = 1;
        }
        out += static_cast<wchar_t>(value);
        text.remove_prefix(length);
    }
    return out;
}

bool fromStrictUtf8(std::string_view text, std::wstring& out)
{
    out.clear();
    out.reserve(text.size());
    while (!text.empty())
    {
        char32_t value = 0;
        const std::size_t length = decodeOne(text, value);
        if (length == 0)
            return false;
        out += static_cast<wchar_t>(value);
        text.remove_prefix(length);
    }
    return true;
}
} // namespace win32
