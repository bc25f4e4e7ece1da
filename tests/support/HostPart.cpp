/*
 * Starts a host, opens one part in it and hands out the part's bodies, faces and edges to tests. A
 * part given as JSON is first written to a temporary file, since the host opens parts by path.
 * Opening has to come first, because the lookups start from the document it stores; failures are
 * thrown as exceptions that name what was missing.
 */
#include "HostPart.h"

#include <vortell/HostStart.h>
#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace qelvane::test
{
HostPart::HostPart(const nlohmann::json& part)
{
    // The folder is a member, so the part file stays in place after the constructor returns.
    m_folder.emplace("qelvane-part");
    open(m_folder->write("part.json", part.dump()));
}

void HostPart::open(const std::filesystem::path& file)
{
    if (FAILED(CreateVortellApplication(&m_application)))
        throw std::runtime_error("cannot start the host");
    if (m_application->OpenPart(file.wstring().c_str(), &m_document) != S_OK)
    {
        // The reason is fetched right after the failed open and narrowed character by character,
        // which keeps only plain ASCII text intact.
        const std::wstring why = vortell::GetLastOpenError();
        throw std::runtime_error("cannot open " + file.string() + ": " +
                                 std::string(why.begin(), why.end()));
    }
}

CComPtr<IBody> HostPart::body(int index) const
{
    // The query gives null when the document is not a part, and the check below then throws before
    // GetBody is called.
    CComQIPtr<IVoPartDoc> part(m_document);
    CComPtr<IBody> body;
    if (!part || FAILED(part->GetBody(index, &body)))
        throw std::runtime_error("no body " + std::to_string(index));
    return body;
}

std::vector<CComPtr<IFace>> HostPart::faces(int bodyIndex) const
{
    const CComPtr<IBody> owner = body(bodyIndex);
    LONG count = 0;
    if (FAILED(owner->GetFaceCount(&count)))
        throw std::runtime_error("no faces of body " + std::to_string(bodyIndex));
    // Sized from the host's count up front, so a face's position in the result is its index in the
    // body; one face that cannot be fetched fails the whole call.
    std::vector<CComPtr<IFace>> faces(count);
    for (LONG i = 0; i < count; ++i)
    {
        if (FAILED(owner->GetFace(i, &faces[i])))
            throw std::runtime_error("no face " + std::to_string(i) + " of body " +
                                     std::to_string(bodyIndex));
    }
    return faces;
}

CComPtr<IFace> HostPart::face(int bodyIndex, const std::string& id) const
{
    CComPtr<IFace> face;
    // The id is passed as a JSON string value, the form the finder takes, and the search covers
    // only the given body.
    if (vortell::FindFace(body(bodyIndex), nlohmann::json(id), &face) != S_OK)
        throw std::runtime_error("no face " + id);
    return face;
}

// Looks up an edge the way face() does a face; the returned pointer holds its own reference,
// independent of the temporary body pointer.
CComPtr<IEdge> HostPart::edge(int bodyIndex, const std::string& id) const
{
    CComPtr<IEdge> edge;
    if (vortell::FindEdge(body(bodyIndex), nlohmann::json(id), &edge) != S_OK)
        throw std::runtime_error("no edge " + id);
    return edge;
}
} // namespace qelvane::test
