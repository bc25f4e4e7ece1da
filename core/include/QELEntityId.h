#pragma once

#include "TanvossApi.h"

#include <VoPublished.h>
#include <atlbase.h>

// Names one entity (face, edge or annotation) of the host part by its COM identity,
// so ids made through different interfaces of one entity compare equal.
class TANVOSS_API QELEntityId
{
public:
    enum EntityType : int
    {
        EntityNone = 0,
        EntityFace = 1,
        EntityEdge = 2,
        EntityAnnotation = 4,
    };

    QELEntityId();
    explicit QELEntityId(IFace* face);
    QELEntityId(IEntity* entity, EntityType type);
    explicit QELEntityId(IAnnotation* annotation);
    QELEntityId(const QELEntityId& other);
    QELEntityId& operator=(const QELEntityId& other);
    ~QELEntityId();

    bool operator==(const QELEntityId& other) const;
    EntityType GetEntityType() const;
    CComPtr<IUnknown> getEntity() const;

private:
    EntityType m_type;
    CComPtr<IUnknown> m_identity;
};
