// Counted references to one host body, face or edge, as the recognition
// kernel hands them over. The order of the virtual operations is shared with
// the kernel and must not change.
#pragma once

#include "voidkey.h"

#include <VoPublished.h>

template <class E>
class FRENTITYBASEREF
{
public:
    explicit FRENTITYBASEREF(E entity) : m_entity(entity) { AddRef(); }
    FRENTITYBASEREF(const FRENTITYBASEREF& other) : m_entity(other.GetEntity()) { AddRef(); }

    virtual FRENTITYBASEREF& operator=(const FRENTITYBASEREF& other)
    {
        if (this == &other)
            return *this;
        Release();
        m_entity = other.GetEntity();
        AddRef();
        return *this;
    }
    virtual bool operator==(const FRENTITYBASEREF& other) const
    {
        return m_entity == other.GetEntity();
    }
    virtual bool operator!=(const FRENTITYBASEREF& other) const { return !(*this == other); }
    virtual E GetEntity() const { return m_entity; }
    virtual E GetKey() const { return m_entity; }
    virtual E operator->() const { return m_entity; }
    virtual ~FRENTITYBASEREF() { Release(); }

protected:
    LONG AddRef() const { return m_entity ? static_cast<LONG>(m_entity->AddRef()) : -1; }
    LONG Release() const { return m_entity ? static_cast<LONG>(m_entity->Release()) : -1; }

private:
    E m_entity = nullptr;
};

class FRFACEREF : public FRENTITYBASEREF<IFace*>
{
public:
    explicit FRFACEREF(IFace* face = nullptr) : FRENTITYBASEREF(face) {}
    FRFACEREF(const FRFACEREF& other) = default;
    FRFACEREF& operator=(const FRFACEREF& other) = default;
    ~FRFACEREF() override = default;
};

class FREDGEREF : public FRENTITYBASEREF<IEdge*>
{
public:
    explicit FREDGEREF(IEdge* edge = nullptr) : FRENTITYBASEREF(edge) {}
    FREDGEREF(const FREDGEREF& other) = default;
    FREDGEREF& operator=(const FREDGEREF& other) = default;
    ~FREDGEREF() override = default;
};

// Keys an edge reference by the edge it holds; the copy taken for the call is
// released when it goes out of scope.
template <>
class voidkey<FREDGEREF> : public basekey<FREDGEREF>
{
public:
    FRKEY operator()(FREDGEREF edge) const override { return edge.GetKey(); }
};
