// CComVariant: a VARIANT that clears itself.
#pragma once

#include <oleauto.h>

// Adds ownership to a VARIANT without adding data members, so it can be passed wherever a VARIANT
// is expected. Constructors initialise first and then set the type tag with its matching field;
// the destructor's VariantClear relies on that pair to free strings and release objects.
class CComVariant : public tagVARIANT
{
public:
    CComVariant() noexcept { VariantInit(this); }
    ~CComVariant() { VariantClear(this); }

    CComVariant(const VARIANT& other)
    {
        // VariantCopy clears its destination first, so the destination must already be a valid
        // VARIANT.
        VariantInit(this);
        VariantCopy(this, &other);
    }
    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    CComVariant(CComVariant&& other) noexcept
    {
        static_cast<VARIANT&>(*this) = other;
        // After the bitwise copy both hold the same string or object. Marking other as empty
        // leaves one owner.
        VariantInit(&other);
    }
    CComVariant(bool value) noexcept : CComVariant()
    {
        vt = VT_BOOL;
        // VARIANT_TRUE is -1, not 1, so the bool is translated rather than stored as it is.
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    // VT_I2 or VT_BOOL.
    CComVariant(SHORT value, VARTYPE type = VT_I2) noexcept : CComVariant()
    {
        vt = type;
        // iVal shares its storage with boolVal, so for VT_BOOL the caller passes VARIANT_TRUE or
        // VARIANT_FALSE.
        iVal = value;
    }
    // VT_I4 or VT_ERROR.
    CComVariant(LONG value, VARTYPE type = VT_I4) noexcept : CComVariant()
    {
        vt = type;
        lVal = value;
    }
    CComVariant(LONGLONG value) noexcept : CComVariant()
    {
        vt = VT_I8;
        llVal = value;
    }
    CComVariant(double value) noexcept : CComVariant()
    {
        vt = VT_R8;
        dblVal = value;
    }
    CComVariant(LPCOLESTR text) : CComVariant()
    {
        vt = VT_BSTR;
        // Null text gives a VT_BSTR with a null string, not VT_EMPTY.
        bstrVal = SysAllocString(text);
    }
    CComVariant(IDispatch* object) noexcept : CComVariant()
    {
        vt = VT_DISPATCH;
        pdispVal = object;
        // Balances the Release that VariantClear makes later. A null object keeps the type
        // VT_DISPATCH.
        if (object != nullptr)
            object->AddRef();
    }
    CComVariant(IUnknown* object) noexcept : CComVariant()
    {
        vt = VT_UNKNOWN;
        punkVal = object;
        if (object != nullptr)
            object->AddRef();
    }

    CComVariant& operator=(const CComVariant& other)
    {
        VariantCopy(this, &other);
        return *this;
    }
    CComVariant& operator=(const VARIANT& other)
    {
        VariantCopy(this, &other);
        return *this;
    }
    CComVariant& operator=(CComVariant&& other) noexcept
    {
        if (this != &other)
        {
            VariantClear(this);
            static_cast<VARIANT&>(*this) = other;
            VariantInit(&other);
        }
        return *this;
    }

    HRESULT Clear() { return VariantClear(this); }
    HRESULT Copy(const VARIANT* source) { return VariantCopy(this, source); }
    // Converts in place, or from source when given.
    HRESULT ChangeType(VARTYPE type, const VARIANT* source = nullptr)
    {
        // Source and destination may be the same VARIANT: a VT_I4 of 5 changed to VT_BSTR becomes
        // "5" in place.
        return VariantChangeType(this, source != nullptr ? source : this, 0, type);
    }
    // Moves the value out into target, which is cleared first.
    HRESULT Detach(VARIANT* target)
    {
        if (target == nullptr)
            return E_POINTER;
        // The target must be initialised, since its old value is freed here. If that fails, the
        // value stays in this object.
        if (const HRESULT hr = VariantClear(target); FAILED(hr))
            return hr;
        *target = *this;
        // Initialised, not cleared: the target now owns the string or object.
        VariantInit(this);
        return S_OK;
    }
};
