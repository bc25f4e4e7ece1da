// Reads what the records of holes and hole chains say beyond their measures (the schema is
// in docs/part-file.md), and the relations between features, for the machining record
// reader. Every failure throws vortell::JsonFault naming the place.
#pragma once

#include "CMfgHoleChain.h"
#include "CMfgHoleFeature.h"
#include "MachiningRecordReader.h"

#include <optional>
#include <span>
#include <string_view>

class HoleRecordReader
{
public:
    // The members that hole records and chain records take besides their measures.
    static std::span<const std::string_view> HoleMembers();
    static std::span<const std::string_view> ChainMembers();

    // The angle that a partial hole's wall wraps about its axis; none for a whole hole.
    static std::optional<double> WrapAngle(const RecordMembers& members, const RecordPlace& place);

    explicit HoleRecordReader(const MachiningRecordReader& records) : m_records(records) {}

    void readHole(const RecordMembers& members, const RecordPlace& place,
                  CMfgHoleFeature& hole) const;
    // For the hole kinds 11 to 15 with their measures; members without a wrap angle of their
    // own take the chain's.
    void readChain(const RecordMembers& members, const RecordPlace& place,
                   CMfgHoleChain& chain) const;
    // Notes the record's id and the ids it names as its relations, for LinkRelations.
    static void readRelations(const RecordMembers& members, const RecordPlace& place,
                              CMfgObject& feature, FeatureBatch& batch);
    // Gives every feature of the batch the features its relations name. Throws
    // FRKernelError for an id that no record of the section has.
    static void LinkRelations(FeatureBatch& batch);

private:
    const MachiningRecordReader& m_records;
};
