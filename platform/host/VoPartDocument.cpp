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
} // namespace vortell
