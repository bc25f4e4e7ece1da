// VARIANT lifetime: initialise, clear, copy.
#include <oleauto.h>

namespace
{
// Judges the type without its array and reference flags. Types outside this list, such as VT_CY
// and VT_DECIMAL, are refused by the functions below with DISP_E_BADVARTYPE.
bool IsValidBase(VARTYPE base)
{
    switch (base)
    {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_ERROR:
    case VT_BOOL:
    case VT_VARIANT:
        return true;
    default:
        return false;
    }
}

// Whether a VARIANT may hold this type: VT_VARIANT only by reference or as an
// array element type, VT_EMPTY and VT_NULL only by value.
bool IsValidType(VARTYPE type)
{
    const VARTYPE base = type & VT_TYPEMASK;
    // Any flag other than array and by-reference makes the type invalid, VT_VECTOR for example.
    if ((type & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) != 0 || !IsValidBase(base))
        return false;
    if ((type & (VT_ARRAY | VT_BYREF)) == 0)
        return base != VT_VARIANT;
    // VT_ARRAY alone has the base VT_EMPTY and is refused here, while VT_ARRAY | VT_VARIANT
    // passes.
    return base != VT_EMPTY && base != VT_NULL;
}
} // namespace

// Frees nothing, so it is meant for fresh memory; on a VARIANT that owns a string, array or object
// it would lose that.
extern "C" void VariantInit(VARIANTARG* variant)
{
    if (variant == nullptr)
        return;
    variant->vt = VT_EMPTY;
    variant->wReserved1 = variant->wReserved2 = variant->wReserved3 = 0;
    variant->llVal = 0;
}

// Releases what the VARIANT owns and leaves it VT_EMPTY. The type is checked before the payload is
// touched, so the memory must have been initialised; on an error the VARIANT stays as it was.
extern "C" HRESULT VariantClear(VARIANTARG* variant)
{
    if (variant == nullptr)
        return E_INVALIDARG;
    if (!IsValidType(variant->vt))
        return DISP_E_BADVARTYPE;
    // A reference does not own what it points at, so only the VARIANT itself is reset.
    if ((variant->vt & VT_BYREF) == 0)
    {
        if ((variant->vt & VT_ARRAY) != 0)
        {
            // A locked array cannot be destroyed. The early return then keeps the VARIANT pointing
            // at it.
            if (const HRESULT hr = SafeArrayDestroy(variant->parray); FAILED(hr))
                return hr;
        }
        else if (variant->vt == VT_BSTR)
            SysFreeString(variant->bstrVal);
        else if ((variant->vt == VT_UNKNOWN || variant->vt == VT_DISPATCH) &&
                 variant->punkVal != nullptr)
            variant->vt == VT_UNKNOWN ? variant->punkVal->Release() : variant->pdispVal->Release();
    }
    VariantInit(variant);
    return S_OK;
}

// Gives the destination its own string or array, or its own reference on an object. By-reference
// values are copied as pointers and go on sharing their target.
extern "C" HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source)
{
    if (destination == nullptr || source == nullptr)
        return E_INVALIDARG;
    if (!IsValidType(source->vt))
        return DISP_E_BADVARTYPE;
    if (destination == source)
        return S_OK;
    // Starts as a bitwise copy; the branches below replace or count whatever the source owns.
    VARIANT copy = *source;
    if ((source->vt & VT_BYREF) == 0)
    {
        if ((source->vt & VT_ARRAY) != 0)
        {
            copy.parray = nullptr;
            if (source->parray != nullptr)
                if (const HRESULT hr = SafeArrayCopy(source->parray, &copy.parray); FAILED(hr))
                    return hr;
        }
        else if (source->vt == VT_BSTR && source->bstrVal != nullptr)
        {
            // The length comes from the BSTR itself, so embedded null characters are kept.
            copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (copy.bstrVal == nullptr)
                return E_OUTOFMEMORY;
        }
        else if (source->vt == VT_UNKNOWN && source->punkVal != nullptr)
            source->punkVal->AddRef();
        else if (source->vt == VT_DISPATCH && source->pdispVal != nullptr)
            source->pdispVal->AddRef();
    }
    // The destination is cleared only once the copy is complete, so running out of memory leaves
    // it unchanged. If clearing fails, the finished copy is released again.
    if (const HRESULT hr = VariantClear(destination); FAILED(hr))
    {
        VariantClear(&copy);
        return hr;
    }
    *destination = copy;
    return S_OK;
}

// Like VariantCopy, but follows one level of reference, so the result holds a value: VT_BYREF |
// VT_I4 becomes VT_I4.
extern "C" HRESULT VariantCopyInd(VARIANT* destination, const VARIANTARG* source)
{
    if (destination == nullptr || source == nullptr)
        return E_INVALIDARG;
    if ((source->vt & VT_BYREF) == 0)
        return VariantCopy(destination, source);
    if (!IsValidType(source->vt) || source->byref == nullptr)
        return source->byref == nullptr ? E_INVALIDARG : DISP_E_BADVARTYPE;

    const VARTYPE type = source->vt & ~VT_BYREF;
    if (type == VT_VARIANT)
    {
        // The referenced VARIANT itself holds a value, never another reference.
        if ((source->pvarVal->vt & VT_BYREF) != 0)
            return E_INVALIDARG;
        // The copy is complete before the destination is cleared, so the destination may be the
        // source or the VARIANT it refers to.
        VARIANT copy;
        VariantInit(&copy);
        if (const HRESULT hr = VariantCopy(&copy, source->pvarVal); FAILED(hr))
            return hr;
        VariantClear(destination);
        *destination = copy;
        return S_OK;
    }

    VARIANT value;
    VariantInit(&value);
    value.vt = type;
    if ((type & VT_ARRAY) != 0)
        value.parray = *source->pparray;
    else
        switch (type)
        {
        // Types of the same width share a case, because the bits are moved unchanged and vt keeps
        // the meaning.
        case VT_I1:
        case VT_UI1:
            value.bVal = *source->pbVal;
            break;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            value.iVal = *source->piVal;
            break;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
            value.lVal = *source->plVal;
            break;
        case VT_R4:
            value.fltVal = *source->pfltVal;
            break;
        case VT_R8:
        case VT_DATE:
            value.dblVal = *source->pdblVal;
            break;
        case VT_I8:
        case VT_UI8:
            value.llVal = *source->pllVal;
            break;
        case VT_BSTR:
            value.bstrVal = *source->pbstrVal;
            break;
        case VT_UNKNOWN:
            value.punkVal = *source->ppunkVal;
            break;
        case VT_DISPATCH:
            value.pdispVal = *source->ppdispVal;
            break;
        // A type added to IsValidBase needs a case above as well, or references to it end here.
        default:
            return DISP_E_BADVARTYPE;
        }
    // value borrows what the reference points at; VariantCopy makes it owned.
    VARIANT copy;
    // value is never cleared, since that would free the string, array or object that still belongs
    // to the referenced variable.
    VariantInit(&copy);
    if (const HRESULT hr = VariantCopy(&copy, &value); FAILED(hr))
        return hr;
    VariantClear(destination);
    *destination = copy;
    return S_OK;
}
