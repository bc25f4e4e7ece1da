// The markup of an open part: its annotations, and the way into its tolerance scheme.
#pragma once

#include "MarkupObject.h"

namespace vortell
{
class VoMarkup : public MarkupObject, public IVoMarkup, public IVoSchemeAccess
{
public:
    BEGIN_COM_MAP(VoMarkup)
    COM_INTERFACE_ENTRY(IVoMarkup)
    COM_INTERFACE_ENTRY(IVoSchemeAccess)
    END_COM_MAP()

    // IVoMarkup
    STDMETHOD(GetAnnotationCount)(LONG* count) override;
    STDMETHOD(GetAnnotations)(LONG count, IAnnotation** annotations) override;

    // IVoSchemeAccess
    STDMETHOD(GetLinker)(IVoSchemeLinker** linker) override;
};
} // namespace vortell
