/*
 * Resolves the ids that a part file gives faces and edges to the host body's own face and edge
 * objects, and reads a body's recognition data. Everything but the message text rests on the data
 * behind IVoBodyData, so a body without it gives nothing or E_INVALIDARG. The plain finders search
 * the id table on each call, while FaceFinder also remembers recently found faces.
 */
#include "vortell/RecognitionRecords.h"

#include "RecordId.h"
#include "VoBody.h"

#include <algorithm>

namespace vortell
{
namespace
{
// The data of a body of this host, or null.
const Body* bodyData(IBody* body)
{
    if (body == nullptr)
        return nullptr;
    CComQIPtr<IVoBodyData> data(body);
    return data ? data->GetData() : nullptr;
}

// S_OK and the index of the face (edge) that the part file names `text`; S_FALSE when there
// is none.
HRESULT findIndex(const Body& data, std::string_view text, bool face, LONG& index)
{
    // An id of the other kind counts as not found: an edge's id asked for as a face gives S_FALSE,
    // just like an unknown id, and leaves `index` alone.
    const auto found = data.recordIds.find(text);
    if (!found || found->kind != (face ? voEntityFace : voEntityEdge))
        return S_FALSE;
    index = found->index;
    return S_OK;
}

template <class Id>
HRESULT findIndex(IBody* body, const Id& id, bool face, LONG& index)
{
    const Body* data = bodyData(body);
    reading::RecordIdDigits digits;
    const auto text = reading::RecordIdView(id, digits);
    if (data == nullptr || !text)
        return E_INVALIDARG;
    return findIndex(*data, *text, face, index);
}

template <class Id>
HRESULT findFace(IBody* body, const Id& id, IFace** face)
{
    if (face == nullptr)
        return E_POINTER;
    *face = nullptr;
    LONG index = 0;
    const HRESULT hr = findIndex(body, id, true, index);
    // The test is for S_OK itself, as S_FALSE is a success code too: it goes back to the caller
    // with `*face` null.
    return hr == S_OK ? body->GetFace(index, face) : hr;
}

template <class Id>
HRESULT findEdge(IBody* body, const Id& id, IEdge** edge)
{
    if (edge == nullptr)
        return E_POINTER;
    *edge = nullptr;
    LONG index = 0;
    const HRESULT hr = findIndex(body, id, false, index);
    return hr == S_OK ? body->GetEdge(index, edge) : hr;
}
} // namespace

std::optional<TapeValue> GetRecognitionRecords(IBody* body, std::string_view family)
{
    const Body* data = bodyData(body);
    if (data == nullptr || !data->recognition)
        return std::nullopt;
    return data->recognition->root().member(family);
}

std::string RecognitionRecordsPointer(IBody* body, std::string_view family)
{
    // With data index 3 and family "holes" this gives "/bodies/3/recognition/holes". Otherwise the
    // body's id is used, as in "body 12: /recognition/holes", and a null body reads as 0.
    if (CComQIPtr<IVoBodyData> data(body); data)
        return "/bodies/" + std::to_string(data->GetIndex()) + "/recognition/" +
               std::string(family);
    LONG id = 0;
    if (body != nullptr)
        body->GetId(&id);
    return "body " + std::to_string(id) + ": /recognition/" + std::string(family);
}

HRESULT FindFace(IBody* body, const nlohmann::json& id, IFace** face)
{
    return findFace(body, id, face);
}

HRESULT FindFace(IBody* body, const TapeValue& id, IFace** face)
{
    return findFace(body, id, face);
}

HRESULT FindEdge(IBody* body, const nlohmann::json& id, IEdge** edge)
{
    return findEdge(body, id, edge);
}

HRESULT FindEdge(IBody* body, const TapeValue& id, IEdge** edge)
{
    return findEdge(body, id, edge);
}

FaceFinder::FaceFinder(IBody* body) : m_body(body), m_data(bodyData(body)) {}

HRESULT FaceFinder::find(const TapeValue& id, IFace** face) const
{
    if (face == nullptr)
        return E_POINTER;
    *face = nullptr;
    reading::RecordIdDigits digits;
    const auto text = reading::RecordIdView(id, digits);
    if (m_data == nullptr || !text)
        return E_INVALIDARG;
    // The count of valid requests serves as a clock: a larger `used` means a more recent use.
    ++m_asked;
    if (const auto recent = std::ranges::find(m_recent, *text, &Found::id);
        recent != m_recent.end())
    {
        recent->used = m_asked;
        return recent->face.CopyTo(face);
    }
    LONG index = 0;
    HRESULT hr = findIndex(*m_data, *text, true, index);
    if (hr == S_OK)
        hr = m_body->GetFace(index, face);
    if (hr == S_OK)
    {
        // Only a face that was really fetched replaces the least recently used entry, so failed
        // lookups push nothing out.
        Found& oldest = *std::ranges::min_element(m_recent, {}, &Found::used);
        oldest = {std::string(*text), *face, m_asked};
    }
    return hr;
}
} // namespace vortell
