/*
 * Starts a host application, opens one part file in it, and finds bodies by index and faces and
 * edges by id within a body, turning a failed step into a std::runtime_error that says what was
 * missing.
 */
#include "HostPart.h"

#include <vortell/RecognitionRecords.h>
#include <vortell/VortellApplication.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

HostPart::HostPart(const std::string& folder, const std::string& file)
{
    if (FAILED(CreateVortellApplication(&m_application)))
        throw std::runtime_error("cannot start the host");
    const std::string path = folder + "/" + file;
    const std::wstring widePath(path.begin(), path.end());
    // Compared with S_OK rather than tested with FAILED, so any other success code also counts as
    // not opened.
    if (m_application->OpenPart(widePath.c_str(), &m_document) != S_OK)
    {
        const std::wstring why = vortell::GetLastOpenError();
        throw std::runtime_error("cannot open " + path + ": " +
                                 std::string(why.begin(), why.end()));
    }
}

CComPtr<IBody> HostPart::body(int index) const
{
    CComQIPtr<IVoPartDoc> part(m_document);
    CComPtr<IBody> body;
    // The query gives null when the document is not a part, which is reported like a body that
    // does not exist.
    if (!part || FAILED(part->GetBody(index, &body)))
        throw std::runtime_error("no body " + std::to_string(index));
    return body;
}

CComPtr<IFace> HostPart::face(int bodyIndex, const std::string& id) const
{
    CComPtr<IFace> face;
    if (vortell::FindFace(body(bodyIndex), nlohmann::json(id), &face) != S_OK)
        throw std::runtime_error("no face " + id);
    return face;
}

CComPtr<IEdge> HostPart::edge(int bodyIndex, const std::string& id) const
{
    CComPtr<IEdge> edge;
    if (vortell::FindEdge(body(bodyIndex), nlohmann::json(id), &edge) != S_OK)
        throw std::runtime_error("no edge " + id);
    return edge;
}
