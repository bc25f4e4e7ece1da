/*
 * The common part of the recognised features: a type code, the entities by side, and links to
 * child features. The feature owns its entities and hands out plain pointers, so lists filled here
 * must not outlive it.
 */
#include "SMFRFeature.h"

inline namespace FR_KERNEL_FAMILY
{
namespace
{
void AppendEntities(const std::vector<std::unique_ptr<SMFREntity>>& side, SMFREntityList& entities)
{
    for (const auto& entity : side)
        entities.Add(entity.get());
}
} // namespace

SMFRFeature::SMFRFeature(int type, SMFRFeatureEntities entities)
    : m_type(type), m_entities(std::move(entities))
{
}

SMFRFeature::~SMFRFeature() = default;

bool SMFRFeature::IsAKindOf(int type) const
{
    // Climbs from the own type through its parents until 0: a closed hem is also an edge flange,
    // but an edge flange is not a closed hem.
    for (int kind = m_type; kind != 0; kind = SMFRParentType(kind))
        if (kind == type)
            return true;
    return false;
}

void SMFRFeature::GetTopEntities(SMFREntityList& entities) const
{
    AppendEntities(m_entities.top, entities);
}

void SMFRFeature::GetBottomEntities(SMFREntityList& entities) const
{
    AppendEntities(m_entities.bottom, entities);
}

void SMFRFeature::GetLateralEntities(SMFREntityList& entities) const
{
    AppendEntities(m_entities.lateral, entities);
}

void SMFRFeature::GetChildFeatures(SMFRFeatureList& features) const
{
    for (SMFRFeature* child : m_children)
        features.Add(child);
}

void SMFRFeature::AddChildFeature(SMFRFeature* child)
{
    // Only the pointer is kept, so the child must be owned elsewhere and outlive its use here.
    m_children.push_back(child);
}
} // namespace FR_KERNEL_FAMILY
