// The modeller's view of a host solid body.
#pragma once

#include "MossvardApi.h"

#include <VoPublished.h>

class MODENT_LIST;

class MOSSVARD_API MOD_BODY
{
public:
    // A null body.
    MOD_BODY();
    explicit MOD_BODY(IBody* body);
    MOD_BODY(const MOD_BODY& other);
    MOD_BODY& operator=(const MOD_BODY& other);
    ~MOD_BODY();

    bool isNULL() const { return m_body == nullptr; }
    // The host body, without a new reference.
    IBody* body() const { return m_body; }

    // Appends the body's edges (IEdge) in the host's order.
    void all_edges(MODENT_LIST& edges) const;
    // Appends the body's faces (IFace) in the host's order.
    void all_faces(MODENT_LIST& faces) const;

private:
    IBody* m_body = nullptr;
};
