// What a feature of the feature tree was made from: a plain specification, or a hole
// specification that also gives the hole's size standard.
#pragma once

#include "LiveHostObject.h"

#include <VoPublished.h>
#include <atlcom.h>

#include <string>

namespace vortell
{
class VoFeatureSpecification : public CComObjectRootEx<CComSingleThreadModel>,
                               public LiveHostObject,
                               public IVoFeatureSpecification
{
public:
    BEGIN_COM_MAP(VoFeatureSpecification)
    COM_INTERFACE_ENTRY(IVoFeatureSpecification)
    END_COM_MAP()

    static HRESULT Create(const std::wstring& typeName, IVoFeatureSpecification** specification);

    STDMETHOD(GetFeatureTypeName)(BSTR* typeName) override;

protected:
    std::wstring m_typeName;
};

class VoHoleSpecification : public VoFeatureSpecification, public IVoHoleSpecification
{
public:
    BEGIN_COM_MAP(VoHoleSpecification)
    COM_INTERFACE_ENTRY(IVoFeatureSpecification)
    COM_INTERFACE_ENTRY(IVoHoleSpecification)
    END_COM_MAP()

    static HRESULT Create(const std::wstring& typeName, LONG standard,
                          IVoFeatureSpecification** specification);

    STDMETHOD(GetSizeStandard)(LONG* standard) override;

private:
    LONG m_standard = 0;
};
} // namespace vortell
