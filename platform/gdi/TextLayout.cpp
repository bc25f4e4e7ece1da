/*
 * Turns a string into the lines DrawText shows. Text is first split at its line ends, unless it is
 * single-line; each paragraph then has its tabs expanded, is wrapped between words where asked,
 * and last of all is shortened with an ellipsis. Tabs go before wrapping because wrapping measures
 * the spaces they become. A width follows from the number of characters and the metrics, so no
 * glyph is looked at.
 */
#include "TextLayout.h"

#include "FontMetrics.h"

#include <winuser.h>

namespace gdi
{
namespace
{
constexpr int kTabStop = 8;
constexpr std::wstring_view kEllipsis = L"...";

LONG width(const TEXTMETRICW& metrics, std::wstring_view text)
{
    return textWidth(metrics, static_cast<int>(text.size()));
}

std::wstring expandTabs(std::wstring_view line)
{
    std::wstring expanded;
    for (wchar_t c : line)
    {
        if (c != L'\t')
        {
            expanded += c;
            continue;
        }
        // A tab gives at least one space: "ab" and a tab fill up to column 8 with six spaces, and
        // a tab at column 8 runs on to column 16.
        do
            expanded += L' ';
        while (expanded.size() % kTabStop != 0);
    }
    return expanded;
}

std::vector<std::wstring> splitParagraphs(std::wstring_view text)
{
    // Starting with one paragraph makes empty text one empty line; "a\r\n" gives "a" and an empty
    // line.
    std::vector<std::wstring> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'\r' || text[i] == L'\n')
        {
            // A carriage return with its line feed is one break, not two.
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            paragraphs.emplace_back();
        }
        else
            paragraphs.back() += text[i];
    }
    return paragraphs;
}

// Fills each line greedily. With room for 7 characters "one two three" becomes "one two" and
// "three"; the spaces at the break are dropped.
void breakWords(const std::wstring& paragraph, LONG limit, const TEXTMETRICW& metrics,
                std::vector<std::wstring>& lines)
{
    std::wstring line;
    bool lineHasWord = false;
    std::size_t i = 0;
    while (i < paragraph.size())
    {
        const std::size_t wordStart = paragraph.find_first_not_of(L' ', i);
        const std::wstring_view spaces(
            paragraph.data() + i,
            (wordStart == std::wstring::npos ? paragraph.size() : wordStart) - i);
        if (wordStart == std::wstring::npos)
        {
            // Trailing spaces go once the line has a word; a paragraph of nothing but spaces keeps
            // them.
            if (!lineHasWord)
                line += spaces;
            break;
        }
        const std::size_t wordEnd = std::min(paragraph.find(L' ', wordStart), paragraph.size());
        const std::wstring_view word(paragraph.data() + wordStart, wordEnd - wordStart);
        std::wstring candidate = line;
        candidate += spaces;
        candidate += word;
        // The first word is taken whatever its width, so a long word can't leave an empty line
        // before it.
        if (!lineHasWord || width(metrics, candidate) <= limit)
            line = std::move(candidate);
        else
        {
            lines.push_back(std::move(line));
            line.assign(word);
        }
        lineHasWord = true;
        i = wordEnd;
    }
    lines.push_back(std::move(line));
}

std::wstring withEllipsis(const std::wstring& line, LONG limit, const TEXTMETRICW& metrics)
{
    if (width(metrics, line) <= limit)
        return line;
    std::wstring cut = line;
    // The cut may reach nothing: a limit narrower than the ellipsis still yields "...".
    while (!cut.empty() && width(metrics, cut) + width(metrics, kEllipsis) > limit)
        cut.pop_back();
    return cut + std::wstring(kEllipsis);
}
} // namespace

std::wstring withoutPrefixes(std::wstring_view text)
{
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'&')
        {
            if (i + 1 < text.size() && text[i + 1] == L'&')
            {
                shown += L'&';
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

std::vector<std::wstring> layoutLines(std::wstring_view text, UINT format, LONG limit,
                                      const TEXTMETRICW& metrics)
{
    std::vector<std::wstring> lines;
    auto place = [&](std::wstring paragraph)
    {
        std::wstring expanded =
            format & DT_EXPANDTABS ? expandTabs(paragraph) : std::move(paragraph);
        if (format & DT_WORDBREAK && !(format & DT_SINGLELINE))
            breakWords(expanded, limit, metrics, lines);
        else
            lines.push_back(std::move(expanded));
    };
    if (format & DT_SINGLELINE)
        place(std::wstring(text));
    else
        for (std::wstring& paragraph : splitParagraphs(text))
            place(std::move(paragraph));
    if (format & DT_END_ELLIPSIS)
        for (std::wstring& line : lines)
            line = withEllipsis(line, limit, metrics);
    return lines;
}
} // namespace gdi
