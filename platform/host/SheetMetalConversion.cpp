/*
 * Checks the request and the selection, then records a conversion by appending features to the
 * part's tree. What it appends follows from the conversion data the body already carries; no
 * geometry is computed here. `converted` becomes 1 only once the whole row of features is in
 * place.
 */
#include "SheetMetalConversion.h"

#include <cmath>
#include <memory>
#include <utility>

namespace vortell
{
namespace
{
bool ValidOptions(const SheetMetalConversionOptions& options)
{
    // A NaN factor or ratio fails its comparisons. A thickness of 0 and a negative bend radius,
    // such as the default -1, both pass.
    return std::isfinite(options.thickness) && options.thickness >= 0.0 && options.kFactor > 0.0 &&
           options.kFactor <= 1.0 && std::isfinite(options.bendRadius) &&
           options.reliefRatio >= 0.0 && options.reliefRatio <= 1.0;
}

FeatureRecord Feature(std::wstring typeName)
{
    return {std::make_shared<const std::wstring>(std::move(typeName)), {}};
}
} // namespace

HRESULT ConvertSelectionToSheetMetal(PartEntities& entities,
                                     const SheetMetalConversionOptions& options, SHORT* converted)
{
    if (converted == nullptr)
        return E_POINTER;
    *converted = 0;
    if (options.ripEdges != nullptr)
        return E_NOTIMPL;
    if (!ValidOptions(options))
        return E_INVALIDARG;
    const auto& selected = entities.selection().entries();
    if (selected.size() != 1 || selected.front().kind != voEntityFace)
        return E_INVALIDARG;
    const Body& body = entities.body(selected.front().body);
    if (body.faces[static_cast<std::size_t>(selected.front().index)].surface.kind != voSurfacePlane)
        return E_INVALIDARG;
    // No conversion data is not an error: the tree stays untouched and `converted` stays 0.
    if (!body.sheetMetalConversion)
        return S_OK;

    FeatureTree& features = entities.features();
    features.append(Feature(L"SheetMetal"));
    // Here the SheetMetal feature remains in the tree although `converted` is 0.
    if (!body.sheetMetalConversion->flattens)
        return S_OK;
    FeatureRecord flatten = Feature(L"FlattenBends");
    for (const std::wstring& bend : body.sheetMetalConversion->bends)
        flatten.subFeatures.push_back(Feature(bend));
    features.append(std::move(flatten));
    features.append(Feature(L"ProcessBends"));
    if (options.flatPattern)
        features.append(Feature(L"FlatPattern"));
    *converted = 1;
    return S_OK;
}
} // namespace vortell
