#include "PartFileReader.h"

#include "MarkupReader.h"
#include "PartElementReading.h"
#include "PartTextReader.h"
#include "PartTreeBuilder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using nlohmann::json;

namespace vortell
{
namespace
{
using reading::BodyReader;

// Takes the bodies' edges, faces and whole bodies out of the tree as the parser completes
// them; the rest of the document is read from what remains of the tree at the end.
class PartReader final : public PartTreeBuilder::Sink
{
public:
    bool take(const JsonPlace& place, std::size_t depth, json& value) override
    {
        switch (depth)
        {
        case 2:
            if (!isBody(place))
                return false;
            m_bodies.push_back(finishBody(body(place.index), value, place));
            m_reader.reset();
            return true;
        case 3:
            if (place.key == "edges" && value.is_array() && isBody(*place.parent))
                body(place.parent->index).edgesEnded();
            return false;
        case 4:
            if (!place.isIndex || place.parent->isIndex || !isBody(*place.parent->parent))
                return false;
            if (place.parent->key == "edges")
            {
                body(place.parent->parent->index).readEdge(value, place);
                return true;
            }
            if (place.parent->key != "faces")
                return false;
            if (BodyReader& reader = body(place.parent->parent->index); reader.edgesRead())
            {
                reader.readFace(value, place);
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    PartModel finish(const json& root)
    {
        const JsonPlace top;
        CheckMembers(root, top, {"units", "bodies", "features"}, kMarkupMembers);
        PartModel part;
        reading::ReadUnits(Required(root, top, "units"), top.member("units"), part);
        RequiredArray(root, top, "bodies");
        part.bodies = std::move(m_bodies);
        MarkupReader markup(root, top, m_nextId);
        if (const json* features = OptionalArray(root, top, "features"))
        {
            const JsonPlace featuresPlace = top.member("features");
            reading::FeatureTypeNames typeNames;
            for (std::size_t i = 0; i < features->size(); ++i)
                part.features.push_back(reading::ReadFeature((*features)[i], featuresPlace.item(i),
                                                             markup, part.bodies, typeNames));
        }
        part.markup = markup.finish();
        return part;
    }

private:
    // The body's node holds what was not read yet: its members and the faces that waited.
    static Body finishBody(BodyReader& reader, json& node, const JsonPlace& place)
    {
        CheckMembers(node, place, {"faces", "edges", "recognition", "sheetMetalConversion"});
        RequiredArray(node, place, "edges");
        const json& faces = RequiredArray(node, place, "faces");
        const JsonPlace facesPlace = place.member("faces");
        for (std::size_t i = 0; i < faces.size(); ++i)
            reader.readFace(faces[i], facesPlace.item(i));
        reader.checkEdgesUsed(place.member("edges"));
        const auto recognition = node.find("recognition");
        if (recognition != node.end())
            reader.setRecognition(*recognition, place.member("recognition"));
        if (const json* conversion = Optional(node, "sheetMetalConversion"))
            reader.setSheetMetalConversion(reading::ReadSheetMetalConversion(
                *conversion, place.member("sheetMetalConversion")));
        return reader.take();
    }

    // An element of the top level's "bodies" (a place at depth 2).
    static bool isBody(const JsonPlace& place)
    {
        return place.isIndex && !place.parent->isIndex && place.parent->key == "bodies";
    }

    BodyReader& body(std::size_t index)
    {
        if (!m_reader || m_reader->index() != index)
            m_reader.emplace(index, m_nextId);
        return *m_reader;
    }

    LONG m_nextId = 1;
    std::optional<BodyReader> m_reader;
    std::vector<Body> m_bodies;
};

// A part file open for reading. Opening does not wait for a writer of a FIFO, and anything
// but a regular file (a FIFO, a device, a folder) is refused before it is read.
class OpenPartFile
{
public:
    explicit OpenPartFile(const std::filesystem::path& file)
        : m_file(file), m_fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
        if (m_fd < 0)
            throw PartFileError(file.string() + ": cannot open the file: " + std::strerror(errno));
        struct stat status = {};
        if (fstat(m_fd, &status) != 0)
            fail("cannot open the file");
        if (!S_ISREG(status.st_mode))
        {
            close(m_fd);
            throw PartFileError(file.string() + ": is not a regular file");
        }
        m_size = static_cast<std::size_t>(status.st_size);
    }
    OpenPartFile(const OpenPartFile&) = delete;
    OpenPartFile& operator=(const OpenPartFile&) = delete;
    ~OpenPartFile() { close(m_fd); }

    // The next bytes; 0 at the end of the file.
    std::size_t read(std::span<char> into)
    {
        for (;;)
        {
            const ssize_t got = ::read(m_fd, into.data(), into.size());
            if (got >= 0)
                return static_cast<std::size_t>(got);
            if (errno != EINTR)
                fail("cannot read the file");
        }
    }

    // The whole text, read again from the start.
    std::string wholeText()
    {
        if (lseek(m_fd, 0, SEEK_SET) != 0)
            fail("cannot read the file");
        // One byte beyond the size, so that the read that finds the end needs no larger buffer.
        std::string text;
        text.resize(m_size + 1);
        std::size_t size = 0;
        for (;;)
        {
            if (size == text.size())
                text.resize(size + 65536);
            const std::size_t got = read(std::span<char>(text.data() + size, text.size() - size));
            if (got == 0)
                break;
            size += got;
        }
        text.resize(size);
        return text;
    }

private:
    [[noreturn]] void fail(const char* what)
    {
        const int failure = errno;
        close(m_fd);
        m_fd = -1;
        throw PartFileError(m_file.string() + ": " + what + ": " + std::strerror(failure));
    }

    const std::filesystem::path& m_file;
    int m_fd;
    std::size_t m_size = 0;
};

} // namespace

PartModel ReadPartTree(std::string_view text, const std::filesystem::path& file)
{
    try
    {
        json root;
        PartReader reader;
        PartTreeBuilder builder(root, reader);
        if (!json::sax_parse(text.begin(), text.end(), &builder))
            throw PartFileError(file.string() + ": " + builder.syntaxError());
        return reader.finish(root);
    }
    catch (const JsonFault& fault)
    {
        const std::string where = fault.place.empty() ? "top level" : fault.place;
        throw PartFileError(file.string() + ": " + where + ": " + fault.message);
    }
}

PartModel ReadPartFile(const std::filesystem::path& file)
{
    PartModel part = [&file]
    {
        OpenPartFile opened(file);
        if (std::optional<PartModel> read =
                ReadPartText([&opened](std::span<char> into) { return opened.read(into); }))
            return std::move(*read);
        return ReadPartTree(opened.wholeText(), file);
    }();
    // The bodies' tables grew by doubling. They are trimmed only now that the reader's text
    // and tape are let go, so that their copies do not add to the peak of reading.
    for (Body& body : part.bodies)
    {
        body.faces.shrink_to_fit();
        body.edges.shrink_to_fit();
        body.loops.shrink_to_fit();
        body.coedges.shrink_to_fit();
        body.recordIds.shrink();
    }
    return part;
}
} // namespace vortell
