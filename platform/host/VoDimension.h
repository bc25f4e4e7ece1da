// The dimensions of a feature of an open part's feature tree, and their tolerances.
#pragma once

#include "FeatureTree.h"
#include "MarkupObject.h"

namespace vortell
{
// What a dimension object and its tolerance's object stand for: a dimension of a feature.
class DimensionObject : public MarkupObject
{
public:
    void Attach(std::shared_ptr<PartEntities> entities, std::shared_ptr<FeatureNode> feature,
                int index)
    {
        MarkupObject::Attach(std::move(entities), index);
        m_feature = std::move(feature);
    }

protected:
    const Dimension& dimension() const
    {
        return m_feature->dimensions[static_cast<std::size_t>(m_index)];
    }

    std::shared_ptr<FeatureNode> m_feature;
};

// The dimension at the index of the feature, handed out; S_FALSE and null past the last,
// VO_E_FEATUREREMOVED when the feature has been removed.
HRESULT GetFeatureDimension(const std::shared_ptr<PartEntities>& entities,
                            const std::shared_ptr<FeatureNode>& feature, int index,
                            IVoDimension** dimension);

// Answers IVoShownDimension only when it is shown.
class VoDimension : public DimensionObject, public IVoDimension, public IVoShownDimension
{
public:
    BEGIN_COM_MAP(VoDimension)
    COM_INTERFACE_ENTRY(IVoDimension)
    VO_INTERFACE_ENTRY_IF(IVoShownDimension, object->dimension().shown)
    END_COM_MAP()

    // IVoDimension
    STDMETHOD(GetNextDimension)(IVoDimension** next) override;
    STDMETHOD(GetDimensionKind)(LONG* kind) override;
    STDMETHOD(GetTolerance)(IVoDimensionTolerance** tolerance) override;

    // IVoShownDimension
    STDMETHOD(GetAnnotation)(IAnnotation** annotation) override;
};

class VoDimensionTolerance : public DimensionObject, public IVoDimensionTolerance
{
public:
    BEGIN_COM_MAP(VoDimensionTolerance)
    COM_INTERFACE_ENTRY(IVoDimensionTolerance)
    END_COM_MAP()

    STDMETHOD(GetToleranceKind)(LONG* kind) override;
    STDMETHOD(GetValues)(double* lower, double* upper) override;

private:
    const DimensionTolerance& tolerance() const { return *dimension().tolerance; }
};
} // namespace vortell
