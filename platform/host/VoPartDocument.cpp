#include "VoPartDocument.h"

#include "BstrCopy.h"
#include "PartEntity.h"
#include "SheetMetalConversion.h"
#include "VoMarkup.h"
#include "VoSelectionServices.h"

#include <win32/utf8.h>

namespace vortell
{
namespace
{
HRESULT display(LONG unitCode, SHORT decimals, LONG* unit, LONG* decimalPlaces)
{
    if (unit == nullptr || decimalPlaces == nullptr)
        return E_POINTER;
    *unit = unitCode;
    *decimalPlaces = decimals;
    return S_OK;
}
} // namespace

void VoPartDocument::Initialise(std::filesystem::path path, PartModel model)
{
    m_path = std::move(path);
    m_entities = std::make_shared<PartEntities>(std::move(model));
}

STDMETHODIMP VoPartDocument::GetDocumentType(LONG* type)
{
    if (type == nullptr)
        return E_POINTER;
    *type = voDocumentPart;
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetFileName(BSTR* name)
{
    return CopyToBstr(win32::fromUtf8(m_path.filename().string()), name);
}

STDMETHODIMP VoPartDocument::GetFilePath(BSTR* path)
{
    return CopyToBstr(win32::fromUtf8(m_path.string()), path);
}

STDMETHODIMP VoPartDocument::CastRays(IBody* const* bodies, LONG bodyCount,
                                      const double* basePoints, const double* directions,
                                      LONG rayCount, LONG hitMode, double hitRadius,
                                      double minDistance, LONG* hitCount)
{
    if (hitCount == nullptr)
        return E_POINTER;
    const HRESULT hr = vortell::CastRays(bodies, bodyCount, basePoints, directions, rayCount,
                                         hitMode, hitRadius, minDistance, m_rayHits);
    *hitCount = static_cast<LONG>(m_rayHits.size());
    return hr;
}

STDMETHODIMP VoPartDocument::GetRayHits(LONG valueCount, double* values)
{
    if (values == nullptr)
        return E_POINTER;
    if (valueCount < 0)
        return E_INVALIDARG;
    LONG written = 0;
    for (const RayHit& hit : m_rayHits)
    {
        const double six[6] = {static_cast<double>(hit.ray),
                               static_cast<double>(hit.body),
                               static_cast<double>(hit.face),
                               hit.point.x,
                               hit.point.y,
                               hit.point.z};
        for (double value : six)
        {
            if (written == valueCount)
                return S_FALSE;
            values[written++] = value;
        }
    }
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetLengthDisplay(LONG* unit, LONG* decimalPlaces)
{
    const PartModel& part = m_entities->model();
    return display(part.lengthUnit, part.lengthDecimals, unit, decimalPlaces);
}

STDMETHODIMP VoPartDocument::GetAngleDisplay(LONG* unit, LONG* decimalPlaces)
{
    const PartModel& part = m_entities->model();
    return display(part.angleUnit, part.angleDecimals, unit, decimalPlaces);
}

STDMETHODIMP VoPartDocument::GetBodyCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(m_entities->model().bodies.size());
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetBody(LONG index, IBody** body)
{
    if (body == nullptr)
        return E_POINTER;
    *body = nullptr;
    if (!IsValidIndex(index, m_entities->model().bodies.size()))
        return E_INVALIDARG;
    return m_entities->GetBody(index, body);
}

STDMETHODIMP VoPartDocument::GetMarkup(IVoMarkup** markup)
{
    return CreateMarkupObject<VoMarkup>(markup, m_entities, 0);
}

STDMETHODIMP VoPartDocument::GetFeatureCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(m_entities->features().count());
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetFeatureAt(LONG position, IVoFeature** feature)
{
    if (feature == nullptr)
        return E_POINTER;
    *feature = nullptr;
    if (!IsValidIndex(position - 1, m_entities->features().count()))
        return E_INVALIDARG;
    return m_entities->GetFeature(m_entities->features().at(static_cast<std::size_t>(position - 1)),
                                  feature);
}

STDMETHODIMP VoPartDocument::ClearSelection()
{
    m_entities->selection().clear();
    return S_OK;
}

STDMETHODIMP VoPartDocument::Regenerate(LONG)
{
    return S_OK;
}

STDMETHODIMP VoPartDocument::ConvertToSheetMetal(double thickness, IUnknown* ripEdges,
                                                 double kFactor, double bendRadius, SHORT,
                                                 double reliefRatio, SHORT flatPattern,
                                                 SHORT* converted)
{
    const SheetMetalConversionOptions options{thickness,  ripEdges,    kFactor,
                                              bendRadius, reliefRatio, flatPattern != 0};
    return ConvertSelectionToSheetMetal(*m_entities, options, converted);
}

STDMETHODIMP VoPartDocument::GetSelectionServices(IVoSelectionServices** services)
{
    if (services == nullptr)
        return E_POINTER;
    *services = nullptr;
    CComObject<VoSelectionServices>* created = nullptr;
    if (const HRESULT hr = CComObject<VoSelectionServices>::CreateInstance(&created); FAILED(hr))
        return hr;
    created->Attach(m_entities);
    return created->QueryInterface(__uuidof(IVoSelectionServices),
                                   reinterpret_cast<void**>(services));
}

// The stand-in host draws no views.
STDMETHODIMP VoPartDocument::RedrawViews(LONG)
{
    return S_OK;
}
} // namespace vortell
