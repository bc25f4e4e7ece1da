// How one selection is made: the mark it gives the selected entity.
#pragma once

#include "LiveHostObject.h"

#include <VoPublished.h>
#include <atlcom.h>

namespace vortell
{
// How the host's own code reads a selection data object it handed out.
interface IVoSelectionMark : public IUnknown
{
    STDMETHOD_(LONG, GetMark)() PURE;
};
} // namespace vortell

QEL_DECLARE_UUID(vortell::IVoSelectionMark, "{4E6B1D92-A7C3-4F58-9B20-E8D51C3A7F46}");

namespace vortell
{
class VoSelectionData : public CComObjectRootEx<CComSingleThreadModel>,
                        public LiveHostObject,
                        public IVoSelectionData,
                        public IVoSelectionMark
{
public:
    BEGIN_COM_MAP(VoSelectionData)
    COM_INTERFACE_ENTRY(IVoSelectionData)
    COM_INTERFACE_ENTRY(IVoSelectionMark)
    END_COM_MAP()

    STDMETHOD(SetMark)(LONG mark) override;
    STDMETHOD_(LONG, GetMark)() override;

private:
    LONG m_mark = 0;
};
} // namespace vortell
