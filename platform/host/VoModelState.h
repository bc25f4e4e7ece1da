// The model states of an open part: the list, and the active state it hands out.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"

#include <VoDisplay.h>
#include <atlcom.h>

#include <memory>

namespace vortell
{
// A model state as it was when handed out: its name stays after another becomes active.
class VoModelState : public CComObjectRootEx<CComSingleThreadModel>,
                     public LiveHostObject,
                     public IVoModelState
{
public:
    BEGIN_COM_MAP(VoModelState)
    COM_INTERFACE_ENTRY(IVoModelState)
    END_COM_MAP()

    void Attach(std::shared_ptr<PartEntities> entities, std::wstring name)
    {
        m_entities = std::move(entities);
        m_name = std::move(name);
    }

    const std::wstring& Name() const { return m_name; }

    STDMETHOD(GetName)(BSTR* name) override;

private:
    std::shared_ptr<PartEntities> m_entities;
    std::wstring m_name;
};

class VoModelStates : public CComObjectRootEx<CComSingleThreadModel>,
                      public LiveHostObject,
                      public IVoModelStates
{
public:
    BEGIN_COM_MAP(VoModelStates)
    COM_INTERFACE_ENTRY(IVoModelStates)
    END_COM_MAP()

    void Attach(std::shared_ptr<PartEntities> entities) { m_entities = std::move(entities); }

    // The state handed out last while it is still the active one: a restore asks once
    // per face.
    STDMETHOD(GetActiveState)(IVoModelState** state) override;

private:
    std::shared_ptr<PartEntities> m_entities;
    CComPtr<CComObject<VoModelState>> m_handedOut;
};
} // namespace vortell
