// The modeller's view of a host edge.
#pragma once

#include "MOD_COEDGE.h"
#include "MOD_CURVE.h"
#include "MossvardApi.h"

#include <VoPublished.h>

class MOSSVARD_API MOD_EDGE
{
public:
    // A null edge.
    MOD_EDGE();
    explicit MOD_EDGE(IEdge* edge);
    // The edge when the host entity is one; a null edge otherwise.
    explicit MOD_EDGE(IUnknown* entity);
    MOD_EDGE(const MOD_EDGE& other);
    MOD_EDGE& operator=(const MOD_EDGE& other);
    ~MOD_EDGE();

    bool isNULL() const { return m_edge == nullptr; }
    // The host edge, without a new reference.
    IEdge* edge() const { return m_edge; }

    // The edge's first use; a null coedge when it has none.
    MOD_COEDGE coedge() const;
    MOD_CURVE curve() const;

private:
    IEdge* m_edge = nullptr;
};
