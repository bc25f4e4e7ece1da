// What a feature of the feature tree was made from: a plain definition, or a hole
// definition that also gives the hole's size standard.
#pragma once

#include "FeatureTree.h"
#include "LiveHostObject.h"

#include <VoPublished.h>
#include <atlcom.h>

#include <string>

namespace vortell
{
class VoFeatureDefinition : public CComObjectRootEx<CComSingleThreadModel>,
                            public LiveHostObject,
                            public IVoFeatureDefinition
{
public:
    BEGIN_COM_MAP(VoFeatureDefinition)
    COM_INTERFACE_ENTRY(IVoFeatureDefinition)
    END_COM_MAP()

    static HRESULT Create(TypeName typeName, IVoFeatureDefinition** definition);

    STDMETHOD(GetFeatureTypeName)(BSTR* typeName) override;

protected:
    TypeName m_typeName;
};

class VoHoleDefinition : public VoFeatureDefinition, public IVoHoleDefinition
{
public:
    BEGIN_COM_MAP(VoHoleDefinition)
    COM_INTERFACE_ENTRY(IVoFeatureDefinition)
    COM_INTERFACE_ENTRY(IVoHoleDefinition)
    END_COM_MAP()

    static HRESULT Create(TypeName typeName, LONG standard, IVoFeatureDefinition** definition);

    STDMETHOD(GetSizeStandard)(LONG* standard) override;

private:
    LONG m_standard = 0;
};
} // namespace vortell
