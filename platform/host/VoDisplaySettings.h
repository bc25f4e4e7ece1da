// How the views of an open part draw.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"

#include <VoDisplay.h>
#include <atlcom.h>

#include <memory>

namespace vortell
{
// Attach must come before either interface method, since both go through m_entities without
// checking it.
class VoDisplaySettings : public CComObjectRootEx<CComSingleThreadModel>,
                          public LiveHostObject,
                          public IVoDisplaySettings
{
public:
    BEGIN_COM_MAP(VoDisplaySettings)
    COM_INTERFACE_ENTRY(IVoDisplaySettings)
    END_COM_MAP()

    void Attach(std::shared_ptr<PartEntities> entities) { m_entities = std::move(entities); }

    STDMETHOD(GetCullBehindTransparent)(VARIANT_BOOL* cull) override;
    STDMETHOD(SetCullBehindTransparent)(VARIANT_BOOL cull) override;

private:
    // Shared ownership: the entities stay alive as long as a client holds this object, even if
    // their other owners let go.
    std::shared_ptr<PartEntities> m_entities;
};
} // namespace vortell
