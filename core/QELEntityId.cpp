/*
 * Identifies a model entity by a type and a COM identity pointer. Two ids are equal when both
 * match, even if they were made from different interfaces of one object; the same object under two
 * types gives different ids.
 */
#include "QELEntityId.h"

namespace
{
// The COM identity of an object: the same pointer whichever interface reaches it.
CComPtr<IUnknown> IdentityOf(IUnknown* object)
{
    // Stays null for a null object or a failed query, so two such ids of the same type compare
    // equal.
    CComPtr<IUnknown> identity;
    if (object)
        object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    return identity;
}
} // namespace

QELEntityId::QELEntityId() : m_type(EntityNone) {}

QELEntityId::QELEntityId(IFace* face) : m_type(EntityFace), m_identity(IdentityOf(face)) {}

QELEntityId::QELEntityId(IEntity* entity, EntityType type)
    : m_type(type), m_identity(IdentityOf(entity))
{
}

QELEntityId::QELEntityId(IAnnotation* annotation)
    : m_type(EntityAnnotation), m_identity(IdentityOf(annotation))
{
}

QELEntityId::QELEntityId(const QELEntityId& other)
    : m_type(other.m_type), m_identity(IdentityOf(other.m_identity))
{
}

QELEntityId& QELEntityId::operator=(const QELEntityId& other)
{
    m_type = other.m_type;
    m_identity = other.m_identity;
    return *this;
}

QELEntityId::~QELEntityId() = default;

bool QELEntityId::operator==(const QELEntityId& other) const
{
    return m_type == other.m_type && m_identity.p == other.m_identity.p;
}

QELEntityId::EntityType QELEntityId::GetEntityType() const
{
    return m_type;
}

CComPtr<IUnknown> QELEntityId::getEntity() const
{
    return m_identity;
}
