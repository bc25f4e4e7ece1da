// The selection services of an open part: its current selection.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"

#include <VoDisplay.h>
#include <atlcom.h>

#include <memory>

namespace vortell
{
class VoSelectionServices : public CComObjectRootEx<CComSingleThreadModel>,
                            public LiveHostObject,
                            public IVoSelectionServices,
                            public IVoSelectionStyle
{
public:
    BEGIN_COM_MAP(VoSelectionServices)
    COM_INTERFACE_ENTRY(IVoSelectionServices)
    COM_INTERFACE_ENTRY(IVoSelectionStyle)
    END_COM_MAP()

    void Attach(std::shared_ptr<PartEntities> entities) { m_entities = std::move(entities); }

    STDMETHOD(BeginSelection)(LONG append, LONG filter) override;
    STDMETHOD(CreateSelectionData)(IVoSelectionData** data) override;
    STDMETHOD(GetSelectionCount)(LONG* count) override;
    STDMETHOD(GetSelection)(LONG index, IEntity** entity, LONG* mark) override;
    STDMETHOD(SetSelectionStyle)(LONG style, LONG colour) override;

private:
    std::shared_ptr<PartEntities> m_entities;
};

// What IEntity::Select does for the face, edge or annotation `entity` of the part.
HRESULT SelectEntity(PartEntities& entities, SelectedEntity entity, VARIANT_BOOL append,
                     IVoSelectionData* data, VARIANT_BOOL* selected);
} // namespace vortell
