// An annotation of an open part, and the rows of a tolerance frame annotation.
#pragma once

#include "MarkupObject.h"
#include "PartEntity.h"

namespace vortell
{
// Holds no annotation data itself: each call looks the record up again through the shared
// entities.
class VoAnnotation : public PartEntity<VoAnnotation>, public IAnnotation, public IEntity
{
public:
    BEGIN_COM_MAP(VoAnnotation)
    COM_INTERFACE_ENTRY(IAnnotation)
    COM_INTERFACE_ENTRY(IEntity)
    END_COM_MAP()

    // IEntity
    STDMETHOD(GetEntityKind)(LONG* kind) override;
    STDMETHOD(GetId)(LONG* id) override;
    STDMETHOD(Select)(VARIANT_BOOL append, IVoSelectionData* data, VARIANT_BOOL* selected) override;

    // IAnnotation
    STDMETHOD(GetAnnotationKind)(LONG* kind) override;
    STDMETHOD(GetDetail)(IUnknown** detail) override;

private:
    // The index is the position in the model's list, not the id that GetId reports. It is not
    // checked here, so it must be in range when the object is made. The reference is into the
    // model and must not outlive it.
    const Annotation& annotation() const
    {
        return m_entities->model().markup.annotations[static_cast<std::size_t>(m_index)];
    }
};

// Made by VoAnnotation::GetDetail for annotations of the tolerance frame kind, with the
// annotation's own index.
class VoToleranceFrame : public MarkupObject, public IVoToleranceFrame
{
public:
    BEGIN_COM_MAP(VoToleranceFrame)
    COM_INTERFACE_ENTRY(IVoToleranceFrame)
    END_COM_MAP()

    STDMETHOD(GetRowCount)(SHORT* count) override;
    STDMETHOD(GetRow)
    (SHORT index, BSTR* tolerance, BSTR* secondTolerance, BSTR* primaryDatum, BSTR* secondaryDatum,
     BSTR* tertiaryDatum) override;

private:
    // The rows stay in the annotation's record; GetRow's index counts within them from 0.
    const std::vector<FrameRow>& rows() const
    {
        return markup().annotations[static_cast<std::size_t>(m_index)].frameRows;
    }
};
} // namespace vortell
