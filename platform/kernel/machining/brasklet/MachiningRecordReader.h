// Reads the machining records that the part file keeps for a body (the schema is in
// docs/part-file.md) into kernel objects. Every failure throws FRKernelError naming the
// place in the part file.
#pragma once

#include "CMfgObject.h"
#include "FRPosition.h"
#include "FRProfileSegment.h"
#include "FRUnitVector.h"
#include "FeatureFaces.h"
#include "ObjectStore.h"
#include "OneInPlace.h"
#include "RecordMembers.h"
#include "RecordPlace.h"

#include <VoPublished.h>
#include <atlbase.h>
#include <vortell/JsonTape.h>
#include <vortell/RecognitionRecords.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A relation a record names by id, and where it names it.
struct NamedRelation
{
    CMfgObject* feature = nullptr;
    bool parent = false; // else interacting
    std::string id;
    std::string place;
};

// What one run recognised: every object it made, and its top-level features in record
// order (null records stay null entries); and the ids of the records with the relations
// that name them, linked when the features are read.
struct FeatureBatch
{
    ObjectStore owned;
    std::vector<CMfgObject*> features;
    std::vector<std::pair<std::string, CMfgObject*>> ids;
    std::vector<NamedRelation> relations;
    // Ids of records that the selection left out: relations that name them are dropped.
    std::vector<std::string> leftOutIds;
};

struct RegionRecord
{
    // Without an axis the region turns about whatever axis it is asked about.
    std::optional<FRUnitVector> axis;
    FRPosition position;
};

struct ProfileRecord
{
    CComPtr<IFace> face;
    FRProfileSegment segment;
};

// Which of the listed records a run recognises. Compound holes (counterbore, counterdrill,
// countersunk) need their own consent besides that of holes; so do partial holes (records
// with a wrap angle), which must also wrap at least the minimum angle.
struct RecordSelection
{
    bool holes = true;
    bool compoundHoles = true;
    bool millingFeatures = true;
    bool partialHoles = false;
    double partialHoleMinWrapAngle = 0.0;
};

enum class RecordSection
{
    Automatic, // "features"
    MillTurn,  // "millTurn" / "features"
};

class MachiningRecordReader
{
public:
    // rootPointer: where the body's machining records sit in the part file.
    MachiningRecordReader(IBody* body, std::string rootPointer);
    MachiningRecordReader(const MachiningRecordReader&) = delete;
    MachiningRecordReader& operator=(const MachiningRecordReader&) = delete;

    std::size_t featureCount(RecordSection section) const;
    // Reads the top-level records of the section in order; each joins the batch when the
    // selection recognises it. `step` is told how many have been read after each; false from
    // it stops the reading, and false is returned.
    bool readFeatures(RecordSection section, const RecordSelection& selection, FeatureBatch& batch,
                      const std::function<bool(std::size_t)>& step) const;

    std::vector<RegionRecord> readRegions() const;

    std::size_t profileCount() const;
    // Reads the profiles in order, each handed to `take` with its index in the list; false
    // from `take` stops the reading, and false is returned.
    bool readProfiles(const std::function<bool(const ProfileRecord&, std::size_t)>& take) const;
    [[noreturn]] void failProfile(std::size_t index, const std::string& message) const;

private:
    friend class HoleRecordReader;
    friend class MillingRecordReader;

    vortell::TapeMember list(RecordSection section) const;
    void readFeature(const vortell::TapeValue& node, const RecordPlace& place,
                     const RecordSelection& selection, FeatureBatch& batch) const;
    ProfileRecord readProfile(const vortell::TapeValue& node, const RecordPlace& place) const;
    // listed: a record of the view's list rather than a member or block feature.
    // wrapAngle, when given, is set to the record's (see HoleRecordReader::WrapAngle).
    CMfgObject* readRecord(const vortell::TapeValue& node, const RecordPlace& place,
                           FeatureBatch& batch, bool listed,
                           std::optional<double>* wrapAngle = nullptr) const;
    // The faces of the record's member of that name, in order.
    FeatureFaces readFaces(const vortell::TapeValue& node, const RecordPlace& place,
                           std::string_view name) const;
    FeatureFaces readFaces(const RecordMembers& members, const RecordPlace& place,
                           RecordMember member) const;
    FeatureFaces readFaceList(const vortell::TapeValue& ids, const RecordPlace& place) const;
    CComPtr<IFace> readFace(const vortell::TapeValue& id, const RecordPlace& place) const;
    std::vector<CMfgObject*> readChildren(const vortell::TapeValue& node, const RecordPlace& place,
                                          const char* name, FeatureBatch& batch) const;
    std::vector<CMfgObject*> readChildren(const RecordMembers& members, const RecordPlace& place,
                                          RecordMember member, FeatureBatch& batch) const;
    // A chain's members; most chains have one, which takes no block of its own.
    OneInPlace<CMfgObject*> readMembers(const RecordMembers& members, const RecordPlace& place,
                                        FeatureBatch& batch) const;
    // Makes the records of the list into `children`, one place each, in order.
    void readChildList(const vortell::TapeValue& records, const RecordPlace& place,
                       FeatureBatch& batch, std::span<CMfgObject*> children) const;

    vortell::FaceFinder m_faces;
    std::string m_rootText;
    RecordPlace m_root;
    RecordPlace m_millTurnPlace;
    vortell::TapeMember m_features;
    vortell::TapeMember m_millTurn;
    vortell::TapeMember m_millTurnFeatures;
    vortell::TapeMember m_regions;
    vortell::TapeMember m_profiles;
};
