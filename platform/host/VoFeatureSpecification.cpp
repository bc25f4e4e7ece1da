/*
 * Creates specification objects that carry a feature's type name and, for holes, a size standard.
 * Each Create method tells HandOut which class to make and how to fill it, and the caller receives
 * the base interface with one reference. A hole's standard is then reached by asking that object
 * for IVoHoleSpecification.
 */
#include "VoFeatureSpecification.h"

#include "BstrCopy.h"

namespace vortell
{
namespace
{
// A new object of the class, handed out as its specification interface.
template <class Object, class Fill>
HRESULT HandOut(IVoFeatureSpecification** specification, Fill fill)
{
    if (specification == nullptr)
        return E_POINTER;
    *specification = nullptr;
    CComObject<Object>* created = nullptr;
    // On failure the caller is left with null, set above, and the failure code. On success the
    // count is still 0 until the AddRef below.
    if (const HRESULT hr = CComObject<Object>::CreateInstance(&created); FAILED(hr))
        return hr;
    fill(*created);
    *specification = static_cast<IVoFeatureSpecification*>(created);
    (*specification)->AddRef();
    return S_OK;
}
} // namespace

HRESULT VoFeatureSpecification::Create(const std::wstring& typeName,
                                       IVoFeatureSpecification** specification)
{
    // The name is copied into the object, so the caller's string need not outlive this call.
    return HandOut<VoFeatureSpecification>(specification, [&](VoFeatureSpecification& created)
                                           { created.m_typeName = typeName; });
}

STDMETHODIMP VoFeatureSpecification::GetFeatureTypeName(BSTR* typeName)
{
    return CopyToBstr(m_typeName, typeName);
}

HRESULT VoHoleSpecification::Create(const std::wstring& typeName, LONG standard,
                                    IVoFeatureSpecification** specification)
{
    return HandOut<VoHoleSpecification>(specification,
                                        [&](VoHoleSpecification& created)
                                        {
                                            // The field belongs to the base class and is
                                            // protected; it can be set here because it is reached
                                            // through a VoHoleSpecification.
                                            created.m_typeName = typeName;
                                            created.m_standard = standard;
                                        });
}

STDMETHODIMP VoHoleSpecification::GetSizeStandard(LONG* standard)
{
    if (standard == nullptr)
        return E_POINTER;
    *standard = m_standard;
    return S_OK;
}
} // namespace vortell
