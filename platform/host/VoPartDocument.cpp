#include "VoPartDocument.h"

#include "BstrCopy.h"
#include "PartEntity.h"

#include <win32/utf8.h>

#include <algorithm>

namespace vortell
{
namespace
{
HRESULT unitSettings(LONG unit, SHORT decimals, SHORT settings[voUnitSettingCount])
{
    if (settings == nullptr)
        return E_POINTER;
    std::fill_n(settings, voUnitSettingCount, SHORT{0});
    settings[voUnitCode] = static_cast<SHORT>(unit);
    settings[voUnitDecimalPlaces] = decimals;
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

STDMETHODIMP VoPartDocument::GetTitle(BSTR* title)
{
    return CopyToBstr(win32::fromUtf8(path_.filename().string()), title);
}

STDMETHODIMP VoPartDocument::GetPathName(BSTR* path)
{
    return CopyToBstr(win32::fromUtf8(path_.string()), path);
}

STDMETHODIMP VoPartDocument::GetLengthUnitSettings(SHORT settings[voUnitSettingCount])
{
    const PartModel& part = entities_->model();
    return unitSettings(part.lengthUnit, part.lengthDecimals, settings);
}

STDMETHODIMP VoPartDocument::GetAngleUnitSettings(SHORT settings[voUnitSettingCount])
{
    const PartModel& part = entities_->model();
    return unitSettings(part.angleUnit, part.angleDecimals, settings);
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
