// A face of an open part.
#pragma once

#include "PartEntity.h"

#include <VoDisplay.h>

namespace vortell
{
// Puts identity, geometry, history and appearance on one object, so a client moves between them
// with QueryInterface. The face's data is looked up in the part when asked for and is not kept
// here.
class VoFace : public PartEntity<VoFace>,
               public IFace,
               public IEntity,
               public IVoFaceHistory,
               public IVoFaceAppearance
{
public:
    BEGIN_COM_MAP(VoFace)
    COM_INTERFACE_ENTRY(IFace)
    COM_INTERFACE_ENTRY(IEntity)
    COM_INTERFACE_ENTRY(IVoFaceHistory)
    COM_INTERFACE_ENTRY(IVoFaceAppearance)
    END_COM_MAP()

    // IEntity
    STDMETHOD(GetEntityKind)(LONG* kind) override;
    STDMETHOD(GetId)(LONG* id) override;
    STDMETHOD(Select)(VARIANT_BOOL append, IVoSelectionData* data, VARIANT_BOOL* selected) override;

    // IFace
    STDMETHOD(GetBody)(IBody** body) override;
    STDMETHOD(GetSurfaceKind)(LONG* kind) override;
    // From here to GetRevolutionAxis, each getter answers for one surface kind and returns
    // VO_E_WRONGKIND for the others, so call GetSurfaceKind first to choose.
    STDMETHOD(GetPlane)(double point[3], double normal[3]) override;
    STDMETHOD(GetCylinder)
    (double axisPoint[3], double axisDirection[3], double* radius) override;
    STDMETHOD(GetCone)
    (double axisPoint[3], double axisDirection[3], double* radius, double* halfAngle) override;
    STDMETHOD(GetSphere)(double centre[3], double* radius) override;
    STDMETHOD(GetTorus)
    (double centre[3], double axisDirection[3], double* majorRadius, double* minorRadius) override;
    STDMETHOD(GetRevolutionAxis)(double axisPoint[3], double axisDirection[3]) override;
    STDMETHOD(GetArea)(double* area) override;
    STDMETHOD(GetLoopCount)(LONG* count) override;
    // The index is a position in the face's own list; outside it the result is E_INVALIDARG and
    // null. GetEdge works the same way.
    STDMETHOD(GetLoop)(LONG index, ILoop** loop) override;
    STDMETHOD(GetEdgeCount)(LONG* count) override;
    STDMETHOD(GetEdge)(LONG index, IEdge** edge) override;

    // IVoFaceAppearance
    STDMETHOD(GetAppearance)(double values[9]) override;
    // Each value must lie between 0.0 and 1.0; a single one outside refuses the whole set.
    STDMETHOD(SetAppearance)(const double values[9]) override;
    STDMETHOD(RemoveAppearance)() override;

    // IVoFaceHistory
    STDMETHOD(GetMakingFeature)(IVoFeature** feature) override;
    STDMETHOD(GetLastChangingFeature)(IVoFeature** feature) override;

private:
    // The lookup is unchecked, so m_index must be a valid face index of the body.
    const Face& face() const { return body().faces[static_cast<std::size_t>(m_index)]; }
    // S_OK when the face's surface is of the kind, else VO_E_WRONGKIND.
    HRESULT surfaceOfKind(LONG kind) const;
};
} // namespace vortell
