/*
 * Creates the definition objects of features and answers their type name and, for holes, the size
 * standard. Both Create methods go through HandOut, which makes the object, lets the given
 * function fill it and then passes one reference to the caller.
 */
#include "VoFeatureDefinition.h"

#include "BstrCopy.h"

#include <utility>

namespace vortell
{
namespace
{
// A new object of the class, handed out as its definition interface.
template <class Object, class Fill>
HRESULT HandOut(IVoFeatureDefinition** definition, Fill fill)
{
    if (definition == nullptr)
        return E_POINTER;
    *definition = nullptr;
    CComObject<Object>* created = nullptr;
    // CreateInstance returns an object with a reference count of 0; the AddRef at the end makes it
    // 1, and that reference is the caller's to release.
    if (const HRESULT hr = CComObject<Object>::CreateInstance(&created); FAILED(hr))
        return hr;
    // Filling comes before the pointer goes out, because GetFeatureTypeName dereferences the type
    // name without a check.
    fill(*created);
    *definition = static_cast<IVoFeatureDefinition*>(created);
    (*definition)->AddRef();
    return S_OK;
}
} // namespace

HRESULT VoFeatureDefinition::Create(TypeName typeName, IVoFeatureDefinition** definition)
{
    // The function runs inside HandOut, before Create returns, so the parameter it captures by
    // reference still exists and can be moved from.
    return HandOut<VoFeatureDefinition>(definition, [&](VoFeatureDefinition& created)
                                        { created.m_typeName = std::move(typeName); });
}

STDMETHODIMP VoFeatureDefinition::GetFeatureTypeName(BSTR* typeName)
{
    return CopyToBstr(*m_typeName, typeName);
}

HRESULT VoHoleDefinition::Create(TypeName typeName, LONG standard,
                                 IVoFeatureDefinition** definition)
{
    return HandOut<VoHoleDefinition>(definition,
                                     [&](VoHoleDefinition& created)
                                     {
                                         created.m_typeName = std::move(typeName);
                                         created.m_standard = standard;
                                     });
}

STDMETHODIMP VoHoleDefinition::GetSizeStandard(LONG* standard)
{
    if (standard == nullptr)
        return E_POINTER;
    *standard = m_standard;
    return S_OK;
}
} // namespace vortell
