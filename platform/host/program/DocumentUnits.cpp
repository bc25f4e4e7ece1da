#include "DocumentUnits.h"

namespace qelvane::host
{
HRESULT ReadDocumentUnits(IModelDoc2* document, DocumentUnits& units)
{
    if (document == nullptr)
        return E_POINTER;
    SHORT length[voUnitSettingCount] = {};
    SHORT angle[voUnitSettingCount] = {};
    if (const HRESULT hr = document->GetLengthUnitSettings(length); FAILED(hr))
        return hr;
    if (const HRESULT hr = document->GetAngleUnitSettings(angle); FAILED(hr))
        return hr;
    units.lengthUnit = length[voUnitCode];
    units.angleUnit = angle[voUnitCode];
    units.lengthDecimals = length[voUnitDecimalPlaces];
    units.angleDecimals = angle[voUnitDecimalPlaces];
    return S_OK;
}
} // namespace qelvane::host
