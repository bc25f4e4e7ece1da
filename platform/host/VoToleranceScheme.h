// The tolerance scheme of an open part: the linker between its tolerances and the
// annotations, its data, the list of its tolerances and the list's entries.
#pragma once

#include "MarkupObject.h"

namespace vortell
{
class VoSchemeLinker : public MarkupObject, public IVoSchemeLinker
{
public:
    BEGIN_COM_MAP(VoSchemeLinker)
    COM_INTERFACE_ENTRY(IVoSchemeLinker)
    END_COM_MAP()

    STDMETHOD(GetSchemeData)(IUnknown** data) override;
    STDMETHOD(GetShowingObject)(IUnknown* tolerance, IUnknown** shown) override;
};

class VoSchemeData : public MarkupObject, public IVoSchemePart
{
public:
    BEGIN_COM_MAP(VoSchemeData)
    COM_INTERFACE_ENTRY(IVoSchemePart)
    END_COM_MAP()

    STDMETHOD(GetTolerances)(IVoSchemeList** list) override;
};

class VoSchemeList : public MarkupObject, public IVoSchemeList
{
public:
    BEGIN_COM_MAP(VoSchemeList)
    COM_INTERFACE_ENTRY(IVoSchemeList)
    END_COM_MAP()

    STDMETHOD(GetCount)(LONG* count) override;
    STDMETHOD(GetItem)(LONG index, IVoSchemeEntry** entry) override;
};

// m_index: the tolerance's index in the scheme.
class VoSchemeEntry : public MarkupObject, public IVoSchemeEntry
{
public:
    BEGIN_COM_MAP(VoSchemeEntry)
    COM_INTERFACE_ENTRY(IVoSchemeEntry)
    END_COM_MAP()

    STDMETHOD(GetTolerance)(IUnknown** tolerance) override;
};
} // namespace vortell
