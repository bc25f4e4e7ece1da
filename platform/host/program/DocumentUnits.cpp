/*
 * Reads a document's length and angle display units, passing on the first failing status.
 */
#include "DocumentUnits.h"

namespace qelvane::host
{
HRESULT ReadDocumentUnits(IModelDoc2* document, DocumentUnits& units)
{
    if (document == nullptr)
        return E_POINTER;
    // Filled first and copied out only when both calls succeed, so a failure leaves the caller's
    // units untouched.
    DocumentUnits read;
    LONG lengthDecimals = 0;
    LONG angleDecimals = 0;
    if (const HRESULT hr = document->GetLengthDisplay(&read.lengthUnit, &lengthDecimals);
        FAILED(hr))
        return hr;
    if (const HRESULT hr = document->GetAngleDisplay(&read.angleUnit, &angleDecimals); FAILED(hr))
        return hr;
    read.lengthDecimals = lengthDecimals;
    read.angleDecimals = angleDecimals;
    units = read;
    return S_OK;
}
} // namespace qelvane::host
