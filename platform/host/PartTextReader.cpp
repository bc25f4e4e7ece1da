#include "PartTextReader.h"

#include "GatheredText.h"
#include "MarkupReader.h"
#include "PartElementReading.h"
#include "vortell/ContainerScan.h"
#include "vortell/JsonTape.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

using nlohmann::json;

namespace vortell
{
namespace
{
using reading::BodyReader;

// The text is not one that the single-pass reader takes.
struct Declined
{
};

// The top level's members, each allowed once.
enum class TopMember
{
    Units,
    Bodies,
    Features,
    Annotations,
    ToleranceScheme,
};

class PartText
{
public:
    PartText(const TextPieces& pieces, std::size_t windowBytes)
        : m_pieces(pieces), m_startSize(std::max<std::size_t>(windowBytes, 1)),
          m_windowSize(m_startSize), m_window(std::make_unique_for_overwrite<char[]>(m_windowSize))
    {
        more();
    }

    PartModel read()
    {
        const JsonPlace top;
        bool seen[5] = {};
        if (open('{', '}'))
            do
            {
                const std::string_view name = key();
                const TopMember member = topMember(name);
                bool& once = seen[static_cast<int>(member)];
                if (once)
                    throw Declined{};
                once = true;
                readTopMember(member, top);
            } while (next('}'));
        if (!atEnd() || !seen[static_cast<int>(TopMember::Units)] ||
            !seen[static_cast<int>(TopMember::Bodies)])
            throw Declined{};
        startMarkup(top);
        m_part.markup = m_markup->finish();
        return std::move(m_part);
    }

private:
    static TopMember topMember(std::string_view name)
    {
        if (name == "units")
            return TopMember::Units;
        if (name == "bodies")
            return TopMember::Bodies;
        if (name == "features")
            return TopMember::Features;
        if (name == "annotations")
            return TopMember::Annotations;
        if (name == "toleranceScheme")
            return TopMember::ToleranceScheme;
        throw Declined{};
    }

    void readTopMember(TopMember member, const JsonPlace& top)
    {
        switch (member)
        {
        case TopMember::Units:
            reading::ReadUnits(element(1), top.member("units"), m_part);
            break;
        case TopMember::Bodies:
            readBodies(top.member("bodies"));
            break;
        case TopMember::Features:
            // Features name the bodies' faces and the annotations.
            if (!m_bodiesRead)
                throw Declined{};
            readFeatures(top);
            break;
        case TopMember::Annotations:
            if (m_markup)
                throw Declined{};
            m_markupRoot["annotations"] = element(1).toJson();
            break;
        case TopMember::ToleranceScheme:
            m_markupRoot["toleranceScheme"] = element(1).toJson();
            break;
        }
    }

    void readBodies(const JsonPlace& bodiesPlace)
    {
        if (open('[', ']'))
        {
            std::size_t index = 0;
            do
                readBody(index, bodiesPlace.item(index));
            while (++index, next(']'));
        }
        m_bodiesRead = true;
    }

    void readBody(std::size_t index, const JsonPlace& place)
    {
        BodyReader reader(index, m_nextId);
        bool edges = false, faces = false, recognition = false, conversion = false;
        const JsonPlace edgesPlace = place.member("edges");
        const JsonPlace facesPlace = place.member("faces");
        if (open('{', '}'))
            do
            {
                const std::string_view name = key();
                if (name == "edges" && !edges)
                {
                    edges = true;
                    readElements(4, edgesPlace,
                                 [&](const TapeValue& edge, const JsonPlace& edgePlace)
                                 { reader.readEdge(edge, edgePlace); });
                    reader.edgesEnded();
                }
                else if (name == "faces" && !faces && edges)
                {
                    faces = true;
                    readElements(4, facesPlace,
                                 [&](const TapeValue& face, const JsonPlace& facePlace)
                                 { reader.readFace(face, facePlace); });
                }
                else if (name == "recognition" && !recognition)
                {
                    recognition = true;
                    reader.setRecognition(records(3), place.member("recognition"));
                }
                else if (name == "sheetMetalConversion" && !conversion)
                {
                    conversion = true;
                    const JsonPlace conversionPlace = place.member("sheetMetalConversion");
                    reader.setSheetMetalConversion(
                        reading::ReadSheetMetalConversion(element(3), conversionPlace));
                }
                else
                    throw Declined{};
            } while (next('}'));
        if (!edges || !faces)
            throw Declined{};
        reader.checkEdgesUsed(edgesPlace);
        m_part.bodies.push_back(reader.take());
    }

    void readFeatures(const JsonPlace& top)
    {
        startMarkup(top);
        const JsonPlace featuresPlace = top.member("features");
        reading::FeatureTypeNames typeNames;
        readElements(2, featuresPlace,
                     [&](const TapeValue& feature, const JsonPlace& place)
                     {
                         m_part.features.push_back(reading::ReadFeature(feature, place, *m_markup,
                                                                        m_part.bodies, typeNames));
                     });
    }

    // The markup reader, once the bodies have taken their ids.
    void startMarkup(const JsonPlace& top)
    {
        if (!m_markup)
            m_markup = std::make_unique<MarkupReader>(m_markupRoot, top, m_nextId);
    }

    // Reads each element of an array whose elements are at `depth` with `read`.
    template <class Read>
    void readElements(std::size_t depth, const JsonPlace& arrayPlace, Read read)
    {
        if (!open('[', ']'))
            return;
        std::size_t index = 0;
        do
            read(element(depth), arrayPlace.item(index));
        while (++index, next(']'));
    }

    // The value at `depth`, kept on a tape of its own.
    StoredJson records(std::size_t depth)
    {
        // The tape of its own checks the value whole; the scan only finds where it ends. A
        // value that the window does not hold is gathered in a text of its own as the pieces
        // come in, so that the window stays the size of the elements.
        while (!JsonTape::SkipSpace(m_text, m_at))
            if (!more())
                throw Declined{};
        ContainerScan scan;
        const std::size_t start = m_at;
        if (const auto end = scan.end(m_text, start); end || m_ended)
        {
            if (!end)
                throw Declined{};
            m_at = *end;
            return parsedRecords(m_text.substr(start, *end - start), depth, scan);
        }
        if (scan.declined())
            throw Declined{};
        GatheredText gathered;
        gathered.append(m_text.substr(start));
        // A large face may have grown the window and the elements' tape: the records, which
        // take more, are read without them.
        m_windowSize = m_startSize;
        m_window = std::make_unique_for_overwrite<char[]>(m_windowSize);
        m_text = {};
        m_at = 0;
        m_tape = JsonTape();
        for (;;)
        {
            if (!gathered.read(m_pieces, m_windowSize))
                m_ended = true;
            const auto end = scan.end(gathered.text(), 0);
            if (scan.declined() || (!end && m_ended))
                throw Declined{};
            if (end)
            {
                // What follows the value goes back to the window; a read is no larger than it.
                const std::string_view rest = gathered.text().substr(*end);
                std::copy(rest.begin(), rest.end(), m_window.get());
                m_text = std::string_view(m_window.get(), rest.size());
                gathered.cut(*end);
                return parsedRecords(gathered.text(), depth, scan);
            }
        }
    }

    static StoredJson parsedRecords(std::string_view text, std::size_t depth,
                                    const ContainerScan& scan)
    {
        auto stored = StoredJson::Parse(text, depth, JsonTape::Room{scan.values(), scan.members()});
        if (!stored)
            throw Declined{};
        return std::move(*stored);
    }

    // The value at the cursor, at `depth` (the arrays and objects open around it), on the
    // tape; the tape holds one value at a time.
    TapeValue element(std::size_t depth)
    {
        return whole(
            [&]() -> std::optional<TapeValue>
            {
                m_tape.clear();
                if (!m_tape.parse(m_text, m_at, depth))
                    return std::nullopt;
                return m_tape.last();
            });
    }

    // Opens an array or object; false when it is empty (and already closed).
    bool open(char opening, char closing)
    {
        return whole(
            [&]() -> std::optional<bool>
            {
                if (!JsonTape::SkipSpace(m_text, m_at))
                    return std::nullopt;
                if (m_text[m_at] != opening)
                    throw Declined{};
                ++m_at;
                if (!JsonTape::SkipSpace(m_text, m_at))
                    return std::nullopt;
                if (m_text[m_at] != closing)
                    return true;
                ++m_at;
                return false;
            });
    }

    // After a member or element: true when another follows, false when the container closes.
    bool next(char closing)
    {
        return whole(
            [&]() -> std::optional<bool>
            {
                if (!JsonTape::SkipSpace(m_text, m_at))
                    return std::nullopt;
                const char c = m_text[m_at++];
                if (c != ',' && c != closing)
                    throw Declined{};
                return c == ',';
            });
    }

    // A member's name and its colon; the name is valid until the window moves on.
    std::string_view key()
    {
        return whole(
            [&]() -> std::optional<std::string_view>
            {
                JsonTape::SkipSpace(m_text, m_at);
                const auto name = JsonTape::ParseString(m_text, m_at);
                if (!name || !JsonTape::SkipSpace(m_text, m_at) || m_text[m_at] != ':')
                    return std::nullopt;
                ++m_at;
                return name;
            });
    }

    // True when only white space is left.
    bool atEnd()
    {
        for (;;)
        {
            if (JsonTape::SkipSpace(m_text, m_at))
                return false;
            if (!more())
                return true;
        }
    }

    // What `step` reads at the cursor, once the window holds all of it: a step that fails,
    // or that ends at the end of the window (where a number might go on), is taken again
    // from the same place with more text. Declines when it fails at the end of the text.
    template <class Step>
    typename std::invoke_result_t<Step>::value_type whole(Step step)
    {
        for (;;)
        {
            const std::size_t start = m_at;
            auto result = step();
            if (result && (m_at < m_text.size() || m_ended))
                return *result;
            m_at = start;
            if (!more())
                throw Declined{};
        }
    }

    // Keeps the text from the cursor on, at the start of the window, and fills the rest from
    // the pieces; the window doubles when what it keeps fills half of it. False when the
    // text had already ended.
    bool more()
    {
        if (m_ended)
            return false;
        const std::size_t kept = m_text.size() - m_at;
        if (kept * 2 > m_windowSize)
        {
            auto larger = std::make_unique_for_overwrite<char[]>(m_windowSize * 2);
            std::copy_n(m_window.get() + m_at, kept, larger.get());
            m_window = std::move(larger);
            m_windowSize *= 2;
        }
        else if (kept != 0)
            std::memmove(m_window.get(), m_window.get() + m_at, kept);
        std::size_t size = kept;
        while (size < m_windowSize)
        {
            const std::size_t got =
                m_pieces(std::span<char>(m_window.get() + size, m_windowSize - size));
            if (got == 0)
            {
                m_ended = true;
                break;
            }
            size += std::min(got, m_windowSize - size);
        }
        m_text = std::string_view(m_window.get(), size);
        m_at = 0;
        return true;
    }

    const TextPieces& m_pieces;
    std::size_t m_startSize;
    std::size_t m_windowSize;
    // Only the bytes that the text was written into are read, so a new window is not cleared.
    std::unique_ptr<char[]> m_window;
    bool m_ended = false;
    std::string_view m_text;
    std::size_t m_at = 0;
    JsonTape m_tape;
    PartModel m_part;
    LONG m_nextId = 1;
    bool m_bodiesRead = false;
    json m_markupRoot = json::object();
    std::unique_ptr<MarkupReader> m_markup;
};
} // namespace

std::optional<PartModel> ReadPartText(const TextPieces& pieces, std::size_t windowBytes)
{
    try
    {
        return PartText(pieces, windowBytes).read();
    }
    catch (const Declined&)
    {
        return std::nullopt;
    }
    catch (const JsonFault&)
    {
        return std::nullopt;
    }
}
} // namespace vortell
