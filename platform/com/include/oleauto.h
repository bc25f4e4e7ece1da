// OLE automation: BSTR, VARIANT, SAFEARRAY and type libraries.
#pragma once

#include <oaidl.h>
#include <objbase.h>

// BSTR: wide text with its byte length stored before the first character and a
// null after the last; it may hold nulls of its own.
extern "C"
{
    // Null for a null text.
    COMBASEAPI BSTR SysAllocString(const OLECHAR* text);
    // length characters from text, or zeroed ones when text is null.
    COMBASEAPI BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
    COMBASEAPI UINT SysStringLen(BSTR text);
    COMBASEAPI UINT SysStringByteLen(BSTR text);
    COMBASEAPI void SysFreeString(BSTR text);
}

// VARIANT. A VARIANT owns what it holds unless it holds it by reference
// (VT_BYREF): its BSTR, its interface reference, its SAFEARRAY.

#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02

extern "C"
{
    // VT_EMPTY.
    COMBASEAPI void VariantInit(VARIANTARG* variant);
    // Frees what the variant owns and leaves it VT_EMPTY; DISP_E_BADVARTYPE for a
    // type no VARIANT can hold (the variant is left as it was).
    COMBASEAPI HRESULT VariantClear(VARIANTARG* variant);
    // Clears destination, then copies source deeply (a new BSTR, an added
    // reference, a copied array). A by-reference source is copied as the reference.
    COMBASEAPI HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source);
    // As VariantCopy, but a by-reference source gives a copy of the value it refers to.
    COMBASEAPI HRESULT VariantCopyInd(VARIANT* destination, const VARIANTARG* source);
    // Converts source (dereferenced when by reference) to type; destination may be
    // source. Numbers convert among themselves (DISP_E_OVERFLOW when the value does
    // not fit; doubles round half to even), VT_BOOL is -1 or 0 and any non-zero
    // number is true; numbers and booleans convert to and from text in the "C"
    // locale (VARIANT_ALPHABOOL writes "True" and "False"; "True" and "False" in
    // any case read as booleans); an object converts to a value through its
    // DISPID_VALUE property unless VARIANT_NOVALUEPROP is given; VT_EMPTY gives 0 or
    // an empty text; VT_UNKNOWN and VT_DISPATCH convert to each other by
    // QueryInterface. Anything else, and arrays of another type, give
    // DISP_E_TYPEMISMATCH. On failure destination is left as it was.
    COMBASEAPI HRESULT VariantChangeType(VARIANTARG* destination, const VARIANTARG* source,
                                         USHORT flags, VARTYPE type);
}

// SAFEARRAY of VT_I1 to VT_UI8, VT_R4, VT_R8, VT_BOOL, VT_DATE, VT_BSTR,
// VT_UNKNOWN, VT_DISPATCH, VT_VARIANT. The array owns its elements; element
// access copies (a BSTR, an added reference, a copied VARIANT). Indexes are
// given rightmost dimension first; dimensions are numbered from 1, leftmost first.
extern "C"
{
    // Null for an element type the array cannot hold or no dimensions.
    COMBASEAPI SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds);
    COMBASEAPI SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG elements);
    // DISP_E_ARRAYISLOCKED while locked. Frees the elements.
    COMBASEAPI HRESULT SafeArrayDestroy(SAFEARRAY* array);
    COMBASEAPI HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy);
    COMBASEAPI UINT SafeArrayGetDim(SAFEARRAY* array);
    COMBASEAPI UINT SafeArrayGetElemsize(SAFEARRAY* array);
    COMBASEAPI HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
    // DISP_E_BADINDEX for a dimension outside 1 to SafeArrayGetDim.
    COMBASEAPI HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
    COMBASEAPI HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);
    COMBASEAPI HRESULT SafeArrayLock(SAFEARRAY* array);
    COMBASEAPI HRESULT SafeArrayUnlock(SAFEARRAY* array);
    // Locks the array and gives its elements in memory, the first index varying fastest.
    COMBASEAPI HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
    COMBASEAPI HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
    // DISP_E_BADINDEX for an index outside the bounds. value points at storage of
    // the element type (a BSTR, an IUnknown*, a VARIANT, ...).
    COMBASEAPI HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indexes, void* value);
    COMBASEAPI HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indexes, void* value);
}

// Type libraries. A library describes itself to the runtime when it loads (see
// com/TypeCatalogue.h); LoadRegTypeLib finds the description, and
// RegisterTypeLib writes its registration records under HKEY_CLASSES_ROOT:
// "TypeLib\{libid}\<major>.<minor>" (hexadecimal) with the help string, "0\win64"
// naming the module, "FLAGS" and "HELPDIR"; and "Interface\{iid}" for every
// interface, naming the library.
extern "C"
{
    // The newest registered version of the library with this major version and at
    // least this minor version; with major 0, the newest version of all.
    // TYPE_E_LIBNOTREGISTERED when there is none.
    COMBASEAPI HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid,
                                      ITypeLib** library);
    COMBASEAPI HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR modulePath,
                                       LPCOLESTR helpDirectory);
    // TYPE_E_LIBNOTREGISTERED when that version has no records.
    COMBASEAPI HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid,
                                         SYSKIND syskind);
}
