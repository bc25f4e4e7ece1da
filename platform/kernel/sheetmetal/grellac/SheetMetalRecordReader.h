// Reads the sheet-metal records that the part file keeps for a body (the schema is in
// docs/part-file.md) into kernel features, measuring them on the host's geometry. Every
// fault throws FRKernelError naming the place in the part file.
#pragma once

#include "SMFRFeature.h"

#include <VoPublished.h>
#include <vortell/JsonPlace.h>

#include <vortell/JsonTape.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

inline namespace FR_KERNEL_FAMILY
{
class SheetMetalRecordReader
{
public:
    explicit SheetMetalRecordReader(IBody* body);
    SheetMetalRecordReader(const SheetMetalRecordReader&) = delete;
    SheetMetalRecordReader& operator=(const SheetMetalRecordReader&) = delete;

    std::size_t featureCount() const;
    // The feature of the index-th record; null for a null record.
    std::unique_ptr<SMFRFeature> readFeature(std::size_t index) const;
    // Links the index-th record's feature to the features it names as supports and children;
    // features[i] is the i-th record's (null when it was a null record or left out, and a
    // link to it is then dropped).
    void linkFeature(std::size_t index, const std::vector<SMFRFeature*>& features) const;

private:
    vortell::TapeValue record(std::size_t index) const;
    vortell::JsonPlace recordPlace(std::size_t index) const;
    // The entities of one side; an empty side when the record leaves it out.
    std::vector<std::unique_ptr<SMFREntity>> readEntities(const vortell::TapeValue& node,
                                                          const vortell::JsonPlace& place,
                                                          const char* name) const;
    CComPtr<IFace> readFace(const vortell::TapeValue& id, const vortell::JsonPlace& place) const;
    std::vector<std::size_t> readFeatureIds(const vortell::TapeValue& node,
                                            const vortell::JsonPlace& place,
                                            const char* name) const;

    IBody* m_body;
    std::string m_rootText;
    vortell::JsonPlace m_root;
    vortell::JsonPlace m_featuresPlace;
    // The records of the list, for reading them by index.
    std::vector<vortell::TapeValue> m_records;
    std::unordered_map<std::string, std::size_t> m_recordIds;
};
} // namespace FR_KERNEL_FAMILY
