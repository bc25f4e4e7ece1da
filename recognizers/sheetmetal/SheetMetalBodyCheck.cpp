/*
 * Answers the sheet-metal question in two stages: a search of the feature tree by type name, which
 * changes nothing, and, only if that finds nothing, a trial conversion of the open part itself.
 * The trial runs in a fixed order: select the base face, convert, inspect the new features, remove
 * them, redraw. One backward walk over the feature positions serves the search, the inspection and
 * the removal.
 */
#include "SheetMetalBodyCheck.h"

#include <FRInitialize.h>
#include <FindBaseFace.h>
#include <atlbase.h>
#include <oleauto.h>
#include <wchar.h>

#include <algorithm>
#include <array>
#include <string>

namespace
{
constexpr std::array<const wchar_t*, 9> kSheetMetalFeatureTypes = {
    L"SheetMetal", L"FlattenBends", L"ProcessBends", L"OneBend",    L"SMBaseFlange",
    L"SketchBend", L"SM3dBend",     L"EdgeFlange",   L"FlatPattern"};
// The features a trial conversion leaves in the part.
constexpr std::array<const wchar_t*, 4> kTrialFeatureTypes = {L"FlattenBends", L"ProcessBends",
                                                              L"SheetMetal", L"FlatPattern"};

// The values of the trial conversion: thickness from the body, no rip edges, k-factor 0.5,
// the body's own radii, keep the body, relief ratio 0.05, with a flat pattern.
constexpr double kTrialThickness = 0.0;
constexpr double kTrialKFactor = 0.5;
constexpr double kTrialBendRadius = -1.0;
constexpr SHORT kTrialKeepBody = 1;
constexpr double kTrialReliefRatio = 0.05;
constexpr SHORT kTrialFlatPattern = 1;

std::wstring TypeName(IVoFeature* feature)
{
    BSTR name = nullptr;
    // A missing feature, a failed call and a null name all give an empty string, which matches
    // none of the listed types.
    if (feature == nullptr || FAILED(feature->GetTypeName(&name)) || name == nullptr)
        return {};
    // The BSTR belongs to this function once the call has filled it, so the text is copied before
    // the BSTR is freed.
    std::wstring text(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

template <std::size_t N>
bool IsOneOf(IVoFeature* feature, const std::array<const wchar_t*, N>& types)
{
    const std::wstring name = TypeName(feature);
    return std::ranges::any_of(types, [&](const wchar_t* type)
                               { return _wcsicmp(name.c_str(), type) == 0; });
}

// Calls visit(feature) for the part's features from the last position to the first; stops at
// the first for which it returns true, and says whether one did.
template <class Visit>
bool ForEachFeatureBackwards(IModelDoc2* part, Visit visit)
{
    LONG count = 0;
    if (part == nullptr || FAILED(part->GetFeatureCount(&count)))
        return false;
    // Positions start at 1. Going down lets visit remove the current feature without disturbing
    // the ones still to come: of 5 features, removing number 4 moves number 5 to 4, but the next
    // one visited is 3. A position that gives no feature is skipped.
    for (LONG position = count; position >= 1; --position)
    {
        CComPtr<IVoFeature> feature;
        if (SUCCEEDED(part->GetFeatureAt(position, &feature)) && feature && visit(feature.p))
            return true;
    }
    return false;
}

// Holds one initialisation of the kernel for the check.
class KernelScope
{
public:
    KernelScope() { FRInitialize(); }
    ~KernelScope() { FRUnInitialize(); }
    KernelScope(const KernelScope&) = delete;
    KernelScope& operator=(const KernelScope&) = delete;
};
} // namespace

int CheckSheetMetalBody(IModelDoc2* part, IBody* body)
{
    // Declared first so that it is destroyed last: the body, the face and the interface pointers
    // below are gone before the kernel is uninitialised.
    const KernelScope kernel;
    if (part == nullptr || body == nullptr)
        return 0;
    const MOD_BODY modBody(body);
    if (modBody.isNULL())
        return 0;
    const MOD_FACE baseFace = FindBaseFace(MILBody(modBody));
    // The trial selects the host's face, so a kernel face without one behind it is no use here.
    if (baseFace.isNULL() || baseFace.data() == nullptr)
        return 0;
    CComQIPtr<IEntity> faceEntity(baseFace.data());
    if (!faceEntity)
        return 0;
    // This looks at the whole part and not at the body: one sheet-metal feature anywhere gives 1
    // for each body that has a base face.
    if (HasSheetMetalFeature(part))
        return 1;
    // The conversion is given no face as an argument, so the face has to be selected before it
    // runs.
    SelectBaseFace(part, faceEntity);
    const int converted = TrialConvertToSheetMetal(part);
    FinishTrial(part);
    return converted;
}

int HasSheetMetalFeature(IModelDoc2* part)
{
    return ForEachFeatureBackwards(part, [](IVoFeature* feature)
                                   { return IsSheetMetalFeature(feature) != 0; });
}

int IsSheetMetalFeature(IVoFeature* feature)
{
    return IsOneOf(feature, kSheetMetalFeatureTypes) ? 1 : 0;
}

void SelectBaseFace(IModelDoc2* part, IEntity* face)
{
    if (part == nullptr || face == nullptr)
        return;
    CComQIPtr<IVoDocumentServices> services(part);
    CComPtr<IVoSelectionServices> selection;
    if (!services || FAILED(services->GetSelectionServices(&selection)) || !selection)
        return;
    selection->BeginSelection(0, voSelectFaces);
    CComPtr<IVoSelectionData> data;
    if (FAILED(selection->CreateSelectionData(&data)) || !data)
        return;
    data->SetMark(0);
    VARIANT_BOOL selected = VARIANT_FALSE;
    face->Select(VARIANT_FALSE, data, &selected);
}

int TrialConvertToSheetMetal(IModelDoc2* part)
{
    if (part == nullptr)
        return 0;
    CComQIPtr<IVoPartDoc> partDoc(part);
    if (!partDoc)
        return 0;
    SHORT converted = 0;
    // Both answers must agree: the status has to be exactly S_OK, so another success code such as
    // S_FALSE counts as no, and converted must be nonzero.
    const HRESULT status = partDoc->ConvertToSheetMetal(
        kTrialThickness, nullptr, kTrialKFactor, kTrialBendRadius, kTrialKeepBody,
        kTrialReliefRatio, kTrialFlatPattern, &converted);
    // A conversion that failed may still have left features in the part.
    const int result = status == S_OK && converted != 0 ? HasOneBendFlattening(part) : 0;
    // Runs after the result is taken, because HasOneBendFlattening reads the very features that
    // are removed here.
    RemoveTrialFeatures(part);
    return result;
}

int HasOneBendFlattening(IModelDoc2* part)
{
    // A FlattenBends feature without a OneBend directly below it does not end the search; the walk
    // goes on to the position before it.
    return ForEachFeatureBackwards(part,
                                   [](IVoFeature* feature)
                                   {
                                       if (_wcsicmp(TypeName(feature).c_str(), L"FlattenBends") !=
                                           0)
                                           return false;
                                       CComPtr<IVoFeature> sub;
                                       feature->GetFirstSubFeature(&sub);
                                       while (sub)
                                       {
                                           if (_wcsicmp(TypeName(sub).c_str(), L"OneBend") == 0)
                                               return true;
                                           // A fresh pointer on each turn, since CComPtr expects
                                           // to be empty when its address is taken. If the call
                                           // sets nothing, sub becomes null and the loop ends.
                                           CComPtr<IVoFeature> next;
                                           sub->GetNextSubFeature(&next);
                                           sub = next;
                                       }
                                       return false;
                                   });
}

void RemoveTrialFeatures(IModelDoc2* part)
{
    if (part == nullptr)
        return;
    // Drops the selection that SelectBaseFace made for the trial.
    part->ClearSelection();
    ForEachFeatureBackwards(part,
                            [](IVoFeature* feature)
                            {
                                // These four names are also in kSheetMetalFeatureTypes, and
                                // CheckSheetMetalBody starts the trial only after finding none of
                                // those. Keep it so when changing either list, or the removal
                                // could take the part's own features.
                                if (IsOneOf(feature, kTrialFeatureTypes))
                                    feature->Remove(1, 0);
                                // Returning false keeps the walk going, so that it removes the
                                // other listed features too and not just the first.
                                return false;
                            });
    // One regeneration after the loop covers all the removals.
    part->Regenerate(0);
}

void FinishTrial(IModelDoc2* part)
{
    if (part == nullptr)
        return;
    CComQIPtr<IVoDocumentServices> services(part);
    if (services)
        services->RedrawViews(0);
}
