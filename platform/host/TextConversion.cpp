/*
 * Converts between UTF-8 bytes and wide strings that hold one whole code point per wchar_t, and
 * copies wide text into a BSTR. The two conversions report no error: whatever cannot be decoded or
 * encoded turns into the same replacement character, so damaged input still gives a result but
 * does not survive a round trip.
 */
#include "TextConversion.h"

#include <oleauto.h>

namespace vortell
{
namespace
{
constexpr wchar_t kReplacement = 0xFFFD;
}

std::wstring WideFromUtf8(std::string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text. This must be
        // tested before the loop below, which reads the following bytes without a bounds check.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
        {
            wide += kReplacement;
            ++i;
            continue;
        }
        // Drops the length bits of the lead byte: for E2 82 AC the mask is 0x0F, which leaves 2,
        // and the next two bytes add six bits each to give 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by length; it refuses overlong forms
        // such as C0 80, which would decode to 0.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < minimum[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
        {
            wide += kReplacement;
            // Passes over one byte only, so that a valid character right after a broken lead byte
            // is still read.
            ++i;
            continue;
        }
        wide += static_cast<wchar_t>(code);
        i += static_cast<std::size_t>(length);
    }
    return wide;
}

std::string Utf8FromWide(std::wstring_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (wchar_t c : text)
    {
        auto code = static_cast<char32_t>(c);
        // Surrogates and values past the Unicode range have no UTF-8 form; each becomes the bytes
        // EF BF BD.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = kReplacement;
        if (code < 0x80)
            utf8 += static_cast<char>(code);
        else if (code < 0x800)
        {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}
HRESULT CopyToBstr(const std::wstring& text, BSTR* copy)
{
    if (copy == nullptr)
        return E_POINTER;
    *copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *copy != nullptr ? S_OK : E_OUTOFMEMORY;
}
} // namespace vortell
