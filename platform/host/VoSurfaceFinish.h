// The particulars of a surface-finish annotation: its symbol and the symbol's leader, which
// can be drawn emphasised.
#pragma once

#include "MarkupObject.h"

#include <VoDisplay.h>

namespace vortell
{
// index: the annotation's, in the part's list of annotations.
class VoSurfaceFinish : public MarkupObject, public IVoSurfaceFinish
{
public:
    BEGIN_COM_MAP(VoSurfaceFinish)
    COM_INTERFACE_ENTRY(IVoSurfaceFinish)
    END_COM_MAP()

    STDMETHOD(GetSymbol)(IVoFinishSymbol** symbol) override;
};

class VoFinishSymbol : public MarkupObject, public IVoFinishSymbol
{
public:
    BEGIN_COM_MAP(VoFinishSymbol)
    COM_INTERFACE_ENTRY(IVoFinishSymbol)
    END_COM_MAP()

    STDMETHOD(GetLeader)(IVoFinishLeader** leader) override;
};

class VoFinishLeader : public MarkupObject, public IVoFinishLeader
{
public:
    BEGIN_COM_MAP(VoFinishLeader)
    COM_INTERFACE_ENTRY(IVoFinishLeader)
    END_COM_MAP()

    STDMETHOD(SetEmphasis)(SHORT emphasised, LONG colour) override;
};
} // namespace vortell
