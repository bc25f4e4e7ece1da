/*
 * Presents one face of a body through COM: its surface, boundary, feature history and appearance.
 * The surface getters share a pattern: check the pointers, ask surfaceOfKind whether the face has
 * the right kind, then copy from a single surface record whose fields serve the different kinds.
 * Loops and edges are mapped from the face's index lists and handed out by the part's entities,
 * while the history methods first ask the feature tree for the feature. Appearance is kept in the
 * part's display state under the body and face index, so objects for the same face share it.
 */
#include "VoFace.h"

#include "VoSelectionServices.h"

#include <algorithm>

namespace vortell
{
// Lets a getter refuse before it writes anything: GetCylinder on a plane returns VO_E_WRONGKIND
// and leaves the caller's outputs as they were.
HRESULT VoFace::surfaceOfKind(LONG kind) const
{
    return face().surface.kind == kind ? S_OK : VO_E_WRONGKIND;
}

STDMETHODIMP VoFace::GetEntityKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = voEntityFace;
    return S_OK;
}

STDMETHODIMP VoFace::GetId(LONG* id)
{
    if (id == nullptr)
        return E_POINTER;
    *id = body().faceId(m_index);
    return S_OK;
}

STDMETHODIMP VoFace::Select(VARIANT_BOOL append, IVoSelectionData* data, VARIANT_BOOL* selected)
{
    return SelectEntity(*m_entities, {m_body, voEntityFace, m_index, 0}, append, data, selected);
}

STDMETHODIMP VoFace::GetBody(IBody** body)
{
    return m_entities->GetBody(m_body, body);
}

STDMETHODIMP VoFace::GetSurfaceKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = face().surface.kind;
    return S_OK;
}

STDMETHODIMP VoFace::GetPlane(double point[3], double normal[3])
{
    if (point == nullptr || normal == nullptr)
        return E_POINTER;
    // The kind is tested after the pointers, so a null argument gives E_POINTER even on a face of
    // another kind.
    if (const HRESULT hr = surfaceOfKind(voSurfacePlane); FAILED(hr))
        return hr;
    face().surface.point.copyTo(point);
    // A plane's normal is kept in the same field as the axis of a cylinder or cone.
    face().surface.axis.copyTo(normal);
    return S_OK;
}

STDMETHODIMP VoFace::GetCylinder(double axisPoint[3], double axisDirection[3], double* radius)
{
    if (axisPoint == nullptr || axisDirection == nullptr || radius == nullptr)
        return E_POINTER;
    if (const HRESULT hr = surfaceOfKind(voSurfaceCylinder); FAILED(hr))
        return hr;
    face().surface.point.copyTo(axisPoint);
    face().surface.axis.copyTo(axisDirection);
    *radius = face().surface.radius;
    return S_OK;
}

STDMETHODIMP VoFace::GetCone(double axisPoint[3], double axisDirection[3], double* radius,
                             double* halfAngle)
{
    if (axisPoint == nullptr || axisDirection == nullptr || radius == nullptr ||
        halfAngle == nullptr)
        return E_POINTER;
    if (const HRESULT hr = surfaceOfKind(voSurfaceCone); FAILED(hr))
        return hr;
    face().surface.point.copyTo(axisPoint);
    face().surface.axis.copyTo(axisDirection);
    *radius = face().surface.radius;
    *halfAngle = face().surface.halfAngle;
    return S_OK;
}

STDMETHODIMP VoFace::GetSphere(double centre[3], double* radius)
{
    if (centre == nullptr || radius == nullptr)
        return E_POINTER;
    if (const HRESULT hr = surfaceOfKind(voSurfaceSphere); FAILED(hr))
        return hr;
    // A sphere uses only the point, as its centre, and the radius; the record's axis is not
    // reported.
    face().surface.point.copyTo(centre);
    *radius = face().surface.radius;
    return S_OK;
}

STDMETHODIMP VoFace::GetTorus(double centre[3], double axisDirection[3], double* majorRadius,
                              double* minorRadius)
{
    if (centre == nullptr || axisDirection == nullptr || majorRadius == nullptr ||
        minorRadius == nullptr)
        return E_POINTER;
    if (const HRESULT hr = surfaceOfKind(voSurfaceTorus); FAILED(hr))
        return hr;
    face().surface.point.copyTo(centre);
    // For a torus the record's radius is the major one, and minorRadius is a field the other
    // getters do not read.
    face().surface.axis.copyTo(axisDirection);
    *majorRadius = face().surface.radius;
    *minorRadius = face().surface.minorRadius;
    return S_OK;
}

STDMETHODIMP VoFace::GetRevolutionAxis(double axisPoint[3], double axisDirection[3])
{
    if (axisPoint == nullptr || axisDirection == nullptr)
        return E_POINTER;
    if (const HRESULT hr = surfaceOfKind(voSurfaceRevolution); FAILED(hr))
        return hr;
    // Only the axis is reported for a surface of revolution, nothing about the profile turned
    // around it.
    face().surface.point.copyTo(axisPoint);
    face().surface.axis.copyTo(axisDirection);
    return S_OK;
}

STDMETHODIMP VoFace::GetMakingFeature(IVoFeature** feature)
{
    // The tree finds the feature by body and face index, and the entities turn it into an object.
    // The caller's pointer is not checked here but passed on as it is.
    return m_entities->GetFeature(m_entities->features().makingFeature({m_body, m_index}), feature);
}

STDMETHODIMP VoFace::GetLastChangingFeature(IVoFeature** feature)
{
    return m_entities->GetFeature(m_entities->features().lastChangingFeature({m_body, m_index}),
                                  feature);
}

STDMETHODIMP VoFace::GetArea(double* area)
{
    if (area == nullptr)
        return E_POINTER;
    *area = face().area;
    return S_OK;
}

STDMETHODIMP VoFace::GetLoopCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(face().loops.size());
    return S_OK;
}

STDMETHODIMP VoFace::GetLoop(LONG index, ILoop** loop)
{
    if (loop == nullptr)
        return E_POINTER;
    *loop = nullptr;
    // The valid positions are 0 to GetLoopCount less 1. The list holds loop indices of the body,
    // so with loops 7 and 8, position 1 hands out loop 8.
    if (!IsValidIndex(index, face().loops.size()))
        return E_INVALIDARG;
    return m_entities->GetLoop(m_body, face().loops[static_cast<std::size_t>(index)], loop);
}

STDMETHODIMP VoFace::GetEdgeCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(face().edges.size());
    return S_OK;
}

STDMETHODIMP VoFace::GetEdge(LONG index, IEdge** edge)
{
    if (edge == nullptr)
        return E_POINTER;
    *edge = nullptr;
    if (!IsValidIndex(index, face().edges.size()))
        return E_INVALIDARG;
    return m_entities->GetEdge(m_body, face().edges[static_cast<std::size_t>(index)], edge);
}
// Fills values in either case: S_OK means the face has an appearance of its own, S_FALSE that the
// part's was given instead. Both are success codes, so a caller who needs the difference must
// compare with S_OK, not use SUCCEEDED.
STDMETHODIMP VoFace::GetAppearance(double values[9])
{
    if (values == nullptr)
        return E_POINTER;
    PartDisplay& display = m_entities->display();
    // The test spares the work of building the text when calls are not kept.
    if (display.keepsCalls())
        display.record(L"GetAppearance " + EntityText(voEntityFace, body().faceId(m_index)));
    // Null stands for a face without its own appearance, which then shows the part's.
    const PartDisplay::Appearance* own = display.faceAppearance(m_body, m_index);
    const PartDisplay::Appearance& shown = own != nullptr ? *own : display.partAppearance();
    std::copy(shown.begin(), shown.end(), values);
    return own != nullptr ? S_OK : S_FALSE;
}

STDMETHODIMP VoFace::SetAppearance(const double values[9])
{
    if (values == nullptr)
        return E_POINTER;
    PartDisplay::Appearance given{};
    std::copy(values, values + given.size(), given.begin());
    // The test is written as "not inside the range" so that NaN, for which every ordered
    // comparison is false, is refused as well; asking for below 0 or above 1 would let it through.
    // The limits 0.0 and 1.0 are accepted.
    if (std::ranges::any_of(given, [](double value) { return !(value >= 0.0 && value <= 1.0); }))
        return E_INVALIDARG;
    // The values are checked before this point, so a refused call is neither recorded nor stored,
    // and the face keeps the appearance it had.
    PartDisplay& display = m_entities->display();
    if (display.keepsCalls())
        display.record(L"SetAppearance " + EntityText(voEntityFace, body().faceId(m_index)) + L" " +
                       AppearanceText(given));
    display.setFaceAppearance(m_body, m_index, given);
    return S_OK;
}

STDMETHODIMP VoFace::RemoveAppearance()
{
    PartDisplay& display = m_entities->display();
    if (display.keepsCalls())
        display.record(L"RemoveAppearance " + EntityText(voEntityFace, body().faceId(m_index)));
    // The call is recorded before the outcome is known, so one that ends in S_FALSE is in the
    // record too.
    return display.removeFaceAppearance(m_body, m_index) ? S_OK : S_FALSE;
}
} // namespace vortell
