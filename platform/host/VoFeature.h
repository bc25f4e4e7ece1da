// A feature of an open part's feature tree.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"

#include <atlcom.h>

#include <memory>

namespace vortell
{
// Attach must be called before the object is handed out, because the interface methods use m_node
// without a null check.
class VoFeature : public CComObjectRootEx<CComSingleThreadModel>,
                  public LiveHostObject,
                  public IVoFeature
{
public:
    BEGIN_COM_MAP(VoFeature)
    COM_INTERFACE_ENTRY(IVoFeature)
    END_COM_MAP()

    void Attach(std::shared_ptr<PartEntities> entities, std::shared_ptr<FeatureNode> node);
    // ATL calls this when the last reference is released, before the destructor runs, so m_node is
    // still held.
    void FinalRelease();

    STDMETHOD(GetTypeName)(BSTR* typeName) override;
    STDMETHOD(GetFirstSubFeature)(IVoFeature** subFeature) override;
    STDMETHOD(GetNextSubFeature)(IVoFeature** next) override;
    STDMETHOD(Remove)(LONG withSubFeatures, LONG recordUndo) override;
    STDMETHOD(GetFirstDimension)(IVoDimension** dimension) override;
    STDMETHOD(GetDefinition)(IVoFeatureDefinition** definition) override;

private:
    std::shared_ptr<PartEntities> m_entities;
    // Shared so that the removed flag can still be read after the tree has dropped the node.
    std::shared_ptr<FeatureNode> m_node;
};
} // namespace vortell
