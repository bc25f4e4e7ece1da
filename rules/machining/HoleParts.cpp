/*
 * Gives the hole rules their common questions about a feature: whether it is a single hole,
 * whether a drill can make it, where its axis lies and what box its body fills.
 */
#include "HoleParts.h"

#include "MaxDrillSize.h"

#include <MILBody.h>
#include <MOD_BODY.h>
#include <MachiningFeatureTypes.h>

#include <atlbase.h>

const CMfgHoleFeature* SingleHoleCast::operator()(const CMfgObject* object)
{
    // The type is tested first, so the cast is made for single holes alone; null gives null.
    if (!object || object->GetType() != MfgSingleHole)
        return nullptr;
    return m_cast(object);
}

bool IsWithinDrillSize(const CMfgHoleFeature& hole)
{
    // Radii are doubled because the limit is a diameter. Both ends must fit, so a hole that widens
    // past the limit at one end fails.
    return !ExceedsMaxDrillSize(2.0 * hole.GetRadiusAtExtent1()) &&
           !ExceedsMaxDrillSize(2.0 * hole.GetRadiusAtExtent2());
}

Axis ChainAxisOf(const CMfgHoleChain& chain)
{
    Axis axis;
    chain.GetChainAxis(axis.values);
    return axis;
}

Axis AxisOf(const CMfgFeature& feature)
{
    Axis axis;
    feature.GetAxis(axis.values);
    return axis;
}

FRBox FeatureBodyBox(const CMfgFeature* feature)
{
    FRFaceList faces;
    if (feature)
        feature->GetFaceList(faces);
    CComPtr<IBody> body;
    // The first face stands for the whole feature. A null feature leaves the list empty and takes
    // this same fallback.
    if (faces.GetCount() == 0 || !faces.GetAt(0) || FAILED(faces.GetAt(0)->GetBody(&body)) || !body)
        return FRBox(FRPosition(nullptr));
    return MILBody(MOD_BODY(body)).GetBox();
}
