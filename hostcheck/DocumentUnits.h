// The display units of a part document, as the add-in reads them before a run.
#pragma once

#include <VoPublished.h>

namespace qelvane::hostcheck
{
struct DocumentUnits
{
    LONG lengthUnit = voLengthMillimetre;
    LONG angleUnit = voAngleDegrees;
    LONG lengthDecimals = 2;
    LONG angleDecimals = 2;
};

// A failure of the host is passed on; the units are then left as they were.
HRESULT ReadDocumentUnits(IModelDoc2* document, DocumentUnits& units);
} // namespace qelvane::hostcheck
