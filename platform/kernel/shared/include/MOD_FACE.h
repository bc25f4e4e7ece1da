// The modeller's view of a host face.
#pragma once

#include "MILTypes.h"
#include "MOD_BODY.h"
#include "MOD_SURFACE.h"

#include <VoPublished.h>
#include <atlbase.h>

inline namespace FR_KERNEL_FAMILY
{
class MOD_LOOP;

class FR_KERNEL_API MOD_FACE
{
public:
    // A null face.
    MOD_FACE() = default;
    explicit MOD_FACE(IFace* face);
    // The face when the host entity is one; a null face otherwise.
    explicit MOD_FACE(IUnknown* entity);

    bool isNULL() const { return !m_face; }
    // The host face, without a new reference.
    IFace* data() const { return m_face; }

    // The surface's MILSurfaceType; MIL_SURF_NONE for a null face.
    int analytic_type() const;
    MOD_SURFACE geometry() const;
    // The body the face bounds; a null body for a null face.
    MOD_BODY body() const;
    // The face's first outer loop; a null loop when it has none.
    MOD_LOOP external_loop() const;

    // The same host face.
    bool operator==(const MOD_FACE& other) const { return m_face.p == other.m_face.p; }
    // The kernel's face order: by the faces' host ids (null faces first).
    bool operator<(const MOD_FACE& other) const { return m_id < other.m_id; }

private:
    CComPtr<IFace> m_face;
    LONG m_id = 0;
};
} // namespace FR_KERNEL_FAMILY
