/*
 * Walks the dimensions of a feature and hands out each one, its tolerance and its annotation as
 * COM objects. An object holds the shared feature node and an index, so its reads go back to the
 * node's list. GetFeatureDimension checks for removal and for the end of the list; a walk starts
 * there and GetNextDimension returns to it with the next index.
 */
#include "VoDimension.h"

namespace vortell
{
HRESULT GetFeatureDimension(const std::shared_ptr<PartEntities>& entities,
                            const std::shared_ptr<FeatureNode>& feature, int index,
                            IVoDimension** dimension)
{
    if (dimension == nullptr)
        return E_POINTER;
    *dimension = nullptr;
    if (feature->removed)
        return VO_E_FEATUREREMOVED;
    // Running past the end is how a walk stops, not an error: with 2 dimensions, index 2 gives
    // S_FALSE and null.
    if (!IsValidIndex(index, feature->dimensions.size()))
        return S_FALSE;
    return CreateMarkupObject<VoDimension>(dimension, entities, feature, index);
}

STDMETHODIMP VoDimension::GetNextDimension(IVoDimension** next)
{
    return GetFeatureDimension(m_entities, m_feature, m_index + 1, next);
}

STDMETHODIMP VoDimension::GetDimensionKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = dimension().kind;
    return S_OK;
}

STDMETHODIMP VoDimension::GetTolerance(IVoDimensionTolerance** tolerance)
{
    if (tolerance == nullptr)
        return E_POINTER;
    *tolerance = nullptr;
    if (!dimension().tolerance)
        return S_FALSE;
    // The tolerance object gets the same feature and index and dereferences the optional tolerance
    // unchecked, so it may only be created after the test above.
    return CreateMarkupObject<VoDimensionTolerance>(tolerance, m_entities, m_feature, m_index);
}

STDMETHODIMP VoDimension::GetAnnotation(IAnnotation** annotation)
{
    if (annotation == nullptr)
        return E_POINTER;
    *annotation = nullptr;
    if (!dimension().annotation)
        return S_FALSE;
    return m_entities->GetAnnotation(*dimension().annotation, annotation);
}

STDMETHODIMP VoDimensionTolerance::GetToleranceKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = tolerance().kind;
    return S_OK;
}

STDMETHODIMP VoDimensionTolerance::GetValues(double* lower, double* upper)
{
    if (lower == nullptr || upper == nullptr)
        return E_POINTER;
    *lower = tolerance().lower;
    *upper = tolerance().upper;
    return S_OK;
}
} // namespace vortell
