// The host's conversion of a body to sheet metal (IVoPartDoc::ConvertToSheetMetal).
#pragma once

#include "PartEntities.h"

namespace vortell
{
struct SheetMetalConversionOptions
{
    double thickness = 0.0;
    IUnknown* ripEdges = nullptr;
    double kFactor = 0.5;
    double bendRadius = -1.0;
    double reliefRatio = 0.0;
    bool flatPattern = true;
};

// Converts the body of the one selected face; see IVoPartDoc::ConvertToSheetMetal.
HRESULT ConvertSelectionToSheetMetal(PartEntities& entities,
                                     const SheetMetalConversionOptions& options, SHORT* converted);
} // namespace vortell
