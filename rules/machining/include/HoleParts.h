// What the hole rules read alike from hole features and chains.
#pragma once

#include <CMfgHoleChain.h>
#include <CMfgHoleFeature.h>
#include <CMfgObject.h>
#include <FRBox.h>
#include <RememberedCast.h>

// The object as a single hole (kernel type 1); null for a null object or another kind. One
// cast is kept for a walk over many members: it remembers its last answer, as the members
// are mostly of one class.
class SingleHoleCast
{
public:
    const CMfgHoleFeature* operator()(const CMfgObject* object);

private:
    frkernel::RememberedCast<const CMfgHoleFeature> m_cast;
};

// True when neither extent diameter of the hole exceeds MaxDrillSize.
bool IsWithinDrillSize(const CMfgHoleFeature& hole);

// The axis of a chain or of a feature, as three doubles.
struct Axis
{
    double values[3] = {0.0, 0.0, 0.0};
};
Axis ChainAxisOf(const CMfgHoleChain& chain);
Axis AxisOf(const CMfgFeature& feature);

// The box of the body that the feature's first face belongs to; the box of the origin when
// the feature has no face or the face no body.
FRBox FeatureBodyBox(const CMfgFeature* feature);
