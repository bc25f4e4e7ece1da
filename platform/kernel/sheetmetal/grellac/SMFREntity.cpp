#include "SMFREntity.h"

inline namespace FR_KERNEL_FAMILY
{
SMFREntity::SMFREntity(SMFREntityKind kind, IUnknown* entity) : m_kind(kind), m_entity(entity) {}

SMFREntity::~SMFREntity() = default;

IUnknown* SMFREntity::GetEntity() const
{
    return m_entity;
}

IFace* SMFREntity::GetFace() const
{
    // A face entity holds the face by its IFace pointer.
    return m_kind == SMFR_ENTITY_FACE ? static_cast<IFace*>(m_entity.p) : nullptr;
}
} // namespace FR_KERNEL_FAMILY
