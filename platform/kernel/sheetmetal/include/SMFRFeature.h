// A recognised sheet-metal feature: its type, the host entities on its top side, its bottom
// side and its lateral (side) faces, and the features it carries. Features live in the
// recognition manager that recognised them.
#pragma once

#include "SMFREntity.h"
#include "SMFRFeatureType.h"

#include <AFRList.h>

#include <memory>
#include <vector>

inline namespace FR_KERNEL_FAMILY
{
class SMFRFeature;

using SMFREntityList = AFRList<SMFREntity*, 0, 1, voidkey<SMFREntity*>>;
using SMFRFeatureList = AFRList<SMFRFeature*, 0, 1, voidkey<SMFRFeature*>>;

// The entities of a feature, by side.
struct SMFRFeatureEntities
{
    std::vector<std::unique_ptr<SMFREntity>> top;
    std::vector<std::unique_ptr<SMFREntity>> bottom;
    std::vector<std::unique_ptr<SMFREntity>> lateral;
};

class FR_KERNEL_API SMFRFeature
{
public:
    SMFRFeature(int type, SMFRFeatureEntities entities);
    virtual ~SMFRFeature();
    SMFRFeature(const SMFRFeature&) = delete;
    SMFRFeature& operator=(const SMFRFeature&) = delete;

    int GetType() const { return m_type; }
    // Exactly of that type.
    bool IsATypeOf(int type) const { return m_type == type; }
    // Of that type or of a type that is a kind of it (SMFRParentType).
    bool IsAKindOf(int type) const;

    // Each appends the entities of one side, in the order recognition found them.
    void GetTopEntities(SMFREntityList& entities) const;
    void GetBottomEntities(SMFREntityList& entities) const;
    void GetLateralEntities(SMFREntityList& entities) const;
    // Appends the features this one carries.
    void GetChildFeatures(SMFRFeatureList& features) const;

    // Recognition links a feature to what it carries.
    void AddChildFeature(SMFRFeature* child);

private:
    int m_type;
    SMFRFeatureEntities m_entities;
    std::vector<SMFRFeature*> m_children;
};
} // namespace FR_KERNEL_FAMILY
