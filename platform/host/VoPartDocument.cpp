#include "VoPartDocument.h"

#include "BstrCopy.h"
#include "PartEntity.h"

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
    path_ = std::move(path);
    entities_ = std::make_shared<PartEntities>(std::move(model));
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
    return CopyToBstr(win32::fromUtf8(path_.filename().string()), name);
}

STDMETHODIMP VoPartDocument::GetFilePath(BSTR* path)
{
    return CopyToBstr(win32::fromUtf8(path_.string()), path);
}

STDMETHODIMP VoPartDocument::GetLengthDisplay(LONG* unit, LONG* decimalPlaces)
{
    const PartModel& part = entities_->model();
    return display(part.lengthUnit, part.lengthDecimals, unit, decimalPlaces);
}

STDMETHODIMP VoPartDocument::GetAngleDisplay(LONG* unit, LONG* decimalPlaces)
{
    const PartModel& part = entities_->model();
    return display(part.angleUnit, part.angleDecimals, unit, decimalPlaces);
}

STDMETHODIMP VoPartDocument::GetBodyCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(entities_->model().bodies.size());
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetBody(LONG index, IBody** body)
{
    if (body == nullptr)
        return E_POINTER;
    *body = nullptr;
    if (!IsValidIndex(index, entities_->model().bodies.size()))
        return E_INVALIDARG;
    return entities_->GetBody(index, body);
}
} // namespace vortell
