// A host entity that a sheet-metal feature consists of.
#pragma once

#include <KernelApi.h>

#include <VoPublished.h>
#include <atlbase.h>

inline namespace FR_KERNEL_FAMILY
{
enum SMFREntityKind
{
    SMFR_ENTITY_FACE = 1,
    SMFR_ENTITY_EDGE = 2,
};

class FR_KERNEL_API SMFREntity
{
public:
    // A face (IFace) or an edge (IEdge) of the host.
    SMFREntity(SMFREntityKind kind, IUnknown* entity);
    virtual ~SMFREntity();
    SMFREntity(const SMFREntity&) = delete;
    SMFREntity& operator=(const SMFREntity&) = delete;

    int GetKind() const { return m_kind; }
    // The host entity as its kind's interface (IFace or IEdge), without a new reference.
    virtual IUnknown* GetEntity() const;
    // The host face of a face entity; null for an entity of another kind.
    IFace* GetFace() const;

private:
    SMFREntityKind m_kind;
    CComPtr<IUnknown> m_entity;
};
} // namespace FR_KERNEL_FAMILY
