/*
 * Presents a node of the feature tree as a COM object and moves around by asking the tree for the
 * neighbouring node, which the part's entities turn into an object. The object shares ownership of
 * its node, while the node points back at the object from Attach until FinalRelease. A client can
 * hold an object whose feature has been removed, so the removed flag is tested before the node is
 * used.
 */
#include "VoFeature.h"

#include "BstrCopy.h"
#include "VoDimension.h"
#include "VoFeatureDefinition.h"

namespace vortell
{
void VoFeature::Attach(std::shared_ptr<PartEntities> entities, std::shared_ptr<FeatureNode> node)
{
    m_entities = std::move(entities);
    m_node = std::move(node);
    // No reference is taken for this back pointer. A counted one would form a cycle with m_node,
    // and neither side would be freed.
    m_node->object = this;
}

void VoFeature::FinalRelease()
{
    // The node can outlive this object, so its back pointer must not be left on freed memory. The
    // node is null if Attach was never called.
    if (m_node)
        m_node->object = nullptr;
}

STDMETHODIMP VoFeature::GetTypeName(BSTR* typeName)
{
    if (m_node->removed)
        return VO_E_FEATUREREMOVED;
    return CopyToBstr(*m_node->typeName, typeName);
}

STDMETHODIMP VoFeature::GetFirstSubFeature(IVoFeature** subFeature)
{
    if (subFeature == nullptr)
        return E_POINTER;
    *subFeature = nullptr;
    if (m_node->removed)
        return VO_E_FEATUREREMOVED;
    return m_entities->GetFeature(m_entities->features().firstSubFeature(*m_node), subFeature);
}

STDMETHODIMP VoFeature::GetNextSubFeature(IVoFeature** next)
{
    if (next == nullptr)
        return E_POINTER;
    *next = nullptr;
    if (m_node->removed)
        return VO_E_FEATUREREMOVED;
    return m_entities->GetFeature(m_entities->features().nextSubFeature(*m_node), next);
}

STDMETHODIMP VoFeature::Remove(LONG withSubFeatures, LONG recordUndo)
{
    if (m_node->removed)
        return VO_E_FEATUREREMOVED;
    // Undo is not supported: a non-zero recordUndo is refused before the tree is touched.
    if (recordUndo != 0)
        return E_NOTIMPL;
    m_entities->features().remove(*m_node, withSubFeatures != 0);
    return S_OK;
}

STDMETHODIMP VoFeature::GetFirstDimension(IVoDimension** dimension)
{
    // Index 0 starts the walk that GetNextDimension continues; the pointer and removal checks are
    // made in the called function.
    return GetFeatureDimension(m_entities, m_node, 0, dimension);
}
STDMETHODIMP VoFeature::GetDefinition(IVoFeatureDefinition** definition)
{
    if (definition == nullptr)
        return E_POINTER;
    *definition = nullptr;
    if (m_node->removed)
        return VO_E_FEATUREREMOVED;
    // Only a node with a hole standard gets the definition that also answers IVoHoleDefinition.
    if (m_node->holeStandard)
        return VoHoleDefinition::Create(m_node->typeName, *m_node->holeStandard, definition);
    return VoFeatureDefinition::Create(m_node->typeName, definition);
}
} // namespace vortell
