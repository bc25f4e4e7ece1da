/*
 * Reads both display units into a local copy and hands it over only when both calls succeed, so
 * the caller never gets a new length unit beside an old angle unit.
 */
#include "DocumentUnits.h"

namespace qelvane::hostcheck
{
HRESULT ReadDocumentUnits(IModelDoc2* document, DocumentUnits& units)
{
    if (document == nullptr)
        return E_POINTER;
    DocumentUnits read;
    if (const HRESULT hr = document->GetLengthDisplay(&read.lengthUnit, &read.lengthDecimals);
        FAILED(hr))
        return hr;
    if (const HRESULT hr = document->GetAngleDisplay(&read.angleUnit, &read.angleDecimals);
        FAILED(hr))
        return hr;
    units = read;
    return S_OK;
}
} // namespace qelvane::hostcheck
