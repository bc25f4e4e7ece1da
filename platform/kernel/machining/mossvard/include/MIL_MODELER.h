// The modeller layer's link to the host's modeller, which makes the bodies that the kernel
// builds: profile sheets from host edges, and solids swept from sheets (MOD_BODY::Sweep).
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MOD_BODY.h"
#include "MossvardApi.h"

#include <VoPublished.h>

class MODENT_LIST;

class MOSSVARD_API MIL_MODELER
{
public:
    static MIL_MODELER mil_modeler;

    MIL_MODELER() = default;
    MIL_MODELER(const MIL_MODELER&) = delete;
    MIL_MODELER& operator=(const MIL_MODELER&) = delete;
    // A modeller still held when the library unloads is left alone: its host may be gone.
    ~MIL_MODELER() = default;

    // Holds the modeller (a new reference) in place of the one held; null lets it go.
    void init(IModeler* modeler);
    // Lets the modeller go when it is the one held.
    void release(IModeler* modeler);
    // The held modeller, without a new reference; null when none is held.
    IModeler* modeler() const { return m_modeler; }

    // A planar sheet bounded by the edges (IEdge, lines and circles), which must form closed
    // chains; each chain becomes a loop, in the edges' order and sense where they allow. The
    // sheet's normal is `normal`, reversed when `reverse` is non-zero; the loops are outer
    // loops when `outer` is non-zero, else inner ones. With a position the sheet is moved
    // along its normal into the plane through it, and then by `offset` along the normal.
    // A null body when an edge cannot be read, the chains do not close or the edges do not
    // lie in one plane square to the normal.
    MOD_BODY CreateProfileSheetBody(const MODENT_LIST& edges, const FRPosition* position,
                                    double offset, const FRUnitVector& normal, int outer,
                                    int reverse) const;

private:
    IModeler* m_modeler = nullptr;
};
