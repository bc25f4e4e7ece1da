// The recognition records that a part file keeps for the stand-in kernels.
// The host does not interpret them; each kernel family reads its own. Not part
// of the published interfaces.
#pragma once

#include "JsonTape.h"
#include "VortellApi.h"

#include <VoPublished.h>
#include <atlbase.h>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vortell
{
struct Body;

// The body's records of one kernel family ("machining", "sheetMetal",
// "moulding") as the part file gives them; null when the body has none or is
// not a body of this host. Valid while a reference to the body is held.
VORTELL_API std::optional<TapeValue> GetRecognitionRecords(IBody* body, std::string_view family);

// Where the body's records of a family sit in its part file, for failure texts: the JSON
// pointer "/bodies/<index>/recognition/<family>"; "body <id>: /recognition/<family>" for a
// body that is not a body of this host.
VORTELL_API std::string RecognitionRecordsPointer(IBody* body, std::string_view family);

// The face or edge that the part file names `id` (a string, or an integer,
// which names the same entity as its decimal text). S_FALSE and null when the
// body has no face (edge) of that id; E_INVALIDARG when `id` is neither a
// string nor an integer or the body is not a body of this host.
VORTELL_API HRESULT FindFace(IBody* body, const nlohmann::json& id, IFace** face);
VORTELL_API HRESULT FindEdge(IBody* body, const nlohmann::json& id, IEdge** edge);
VORTELL_API HRESULT FindFace(IBody* body, const TapeValue& id, IFace** face);
VORTELL_API HRESULT FindEdge(IBody* body, const TapeValue& id, IEdge** edge);

// Finds faces of one body as FindFace does, the body's data looked up once: a reader of a
// body's records finds a face for every id they name. Valid while a reference to the body
// is held.
class VORTELL_API FaceFinder
{
public:
    explicit FaceFinder(IBody* body);
    HRESULT find(const TapeValue& id, IFace** face) const;

private:
    // A face found lately, and when it was last asked for.
    struct Found
    {
        std::string id; // empty while the place is free
        CComPtr<IFace> face;
        std::uint32_t used = 0;
    };

    IBody* m_body;
    const Body* m_data; // null for a body that is not a body of this host
    // The holes of a part mostly start and end on the same few faces, whose ids their records
    // name again and again: those are found here before the body's table of ids.
    mutable std::array<Found, 4> m_recent;
    mutable std::uint32_t m_asked = 0;
};
} // namespace vortell
