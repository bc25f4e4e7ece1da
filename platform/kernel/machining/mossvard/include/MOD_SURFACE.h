// The surface under a face.
#pragma once

#include "MILTypes.h"
#include "MossvardApi.h"

// Carries a surface kind code set at construction, without the surface's geometry or its face.
class MOSSVARD_API MOD_SURFACE
{
public:
    explicit MOD_SURFACE(MILSurfaceType type) : m_type(type) {}

    MILSurfaceType type() const { return m_type; }

private:
    MILSurfaceType m_type;
};
