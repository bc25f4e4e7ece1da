/*
 * Turns the moulding records kept for a body into rib objects and face marks. The reading runs in
 * one lambda under FRReadRecords, so a JsonFault raised at any depth inside it leaves as the
 * kernel's own error. Face lists pass through ReadFaces, which resolves ids against the body, and
 * a JsonPlace travels beside each record so that a fault can name its spot.
 */
#include "MouldingRecordReader.h"

#include <FRRecordReading.h>
#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

using Record = vortell::TapeValue;
using vortell::FailAt;
using vortell::JsonPlace;

inline namespace FR_KERNEL_FAMILY
{
namespace
{
constexpr const char* kFamily = "moulding";

std::vector<MOD_FACE> ReadFaces(IBody* body, const Record& node, const JsonPlace& place,
                                const char* name)
{
    std::vector<MOD_FACE> faces;
    const auto list = vortell::OptionalArray(node, place, name);
    if (!list)
        return faces;
    const JsonPlace listPlace = place.member(name);
    for (const Record id : *list)
    {
        // Each pass appends exactly one face, so the size so far is also the index of the id being
        // read.
        const JsonPlace idPlace = listPlace.item(faces.size());
        CComPtr<IFace> face;
        const HRESULT hr = vortell::FindFace(body, id, &face);
        if (hr == E_INVALIDARG)
            FailAt(idPlace, "must be a face id (a non-empty string or an integer)");
        // Success codes other than S_OK count as unknown too, so the list never takes a face from
        // an unfinished lookup.
        if (hr != S_OK)
            FailAt(idPlace, "unknown face " + id.dump());
        faces.emplace_back(face.p);
    }
    return faces;
}
} // namespace

void ReadMouldingRecords(IBody* body, std::vector<std::unique_ptr<IMViewRib>>& ribs,
                         IMViewFaceMarks& marks)
{
    const std::string root = vortell::RecognitionRecordsPointer(body, kFamily);
    const JsonPlace place{nullptr, root};
    FRReadRecords(
        [&]
        {
            const auto records = vortell::GetRecognitionRecords(body, kFamily);
            if (!records)
                return;
            vortell::CheckMembers(*records, place, {"ribs", "nonCriticalFaces", "letteringFaces"});
            for (const MOD_FACE& face : ReadFaces(body, *records, place, "nonCriticalFaces"))
                marks.nonCritical.insert(face);
            for (const MOD_FACE& face : ReadFaces(body, *records, place, "letteringFaces"))
                marks.lettering.insert(face);
            const auto list = vortell::OptionalArray(*records, place, "ribs");
            if (!list)
                return;
            const JsonPlace ribsPlace = place.member("ribs");
            // Counts the records themselves, because the caller's vector may already hold ribs and
            // its size would give wrong places.
            std::size_t i = 0;
            for (const Record rib : *list)
            {
                const JsonPlace ribPlace = ribsPlace.item(i++);
                vortell::CheckMembers(rib, ribPlace, {"faces", "endFaces"});
                std::vector<MOD_FACE> faces = ReadFaces(body, rib, ribPlace, "faces");
                if (faces.empty())
                    FailAt(ribPlace, "a rib needs its faces");
                // Ribs are appended as they are read, with no rollback: a fault in the third
                // leaves the first two, and the marks, in place.
                ribs.push_back(std::make_unique<IMViewRib>(
                    std::move(faces), ReadFaces(body, rib, ribPlace, "endFaces")));
            }
        });
}
} // namespace FR_KERNEL_FAMILY
