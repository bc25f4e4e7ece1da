// Reads what the records of milled features, fillets and fillet chains say beyond their
// faces and axis (the schema is in docs/part-file.md), for the machining record reader.
// Every failure throws vortell::JsonFault naming the place.
#pragma once

#include "CMfgFilletFeature.h"
#include "CMfgMillingFeature.h"
#include "MachiningRecordReader.h"

#include <span>
#include <string_view>

class MillingRecordReader
{
public:
    static std::span<const std::string_view> MillingMembers();
    static std::span<const std::string_view> FilletMembers();

    explicit MillingRecordReader(const MachiningRecordReader& records) : m_records(records) {}

    // The milled feature with its interpretations linked after it; they join the batch.
    CMfgMillingFeature* readMilling(const vortell::TapeValue& node, const RecordPlace& place,
                                    int type, FeatureFaces faces, const FRVector& axis,
                                    FeatureBatch& batch) const;
    static CMfgFilletFeature::Recognition ReadFillet(const vortell::TapeValue& node,
                                                     const RecordPlace& place);

private:
    FRBODYREF readProfile(const vortell::TapeValue& node, const RecordPlace& place) const;

    const MachiningRecordReader& m_records;
};
