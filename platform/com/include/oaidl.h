// Automation: VARIANT, SAFEARRAY, IDispatch and the type descriptions that
// ITypeLib and ITypeInfo hand out.
#pragma once

#include <unknwn.h>
#include <wtypes.h>

interface IDispatch;
interface ITypeInfo;
interface ITypeLib;

// One dimension of a SAFEARRAY.
struct SAFEARRAYBOUND
{
    ULONG cElements;
    LONG lLbound;
};

// An array descriptor. The bounds are stored rightmost dimension first: the
// descriptor holds cDims of them, of which the declaration shows one.
struct SAFEARRAY
{
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
};
using LPSAFEARRAY = SAFEARRAY*;

#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_DISPATCH 0x0400
#define FADF_VARIANT 0x0800

struct tagVARIANT
{
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union
    {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        tagVARIANT* pvarVal;
        PVOID byref;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
    };
};
using VARIANT = tagVARIANT;
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

#define V_VT(v) ((v)->vt)
#define V_ISBYREF(v) ((V_VT(v) & VT_BYREF) != 0)
#define V_ISARRAY(v) ((V_VT(v) & VT_ARRAY) != 0)
#define V_I2(v) ((v)->iVal)
#define V_I4(v) ((v)->lVal)
#define V_I8(v) ((v)->llVal)
#define V_R8(v) ((v)->dblVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_BSTR(v) ((v)->bstrVal)
#define V_UNKNOWN(v) ((v)->punkVal)
#define V_DISPATCH(v) ((v)->pdispVal)
#define V_ARRAY(v) ((v)->parray)
#define V_BYREF(v) ((v)->byref)
#define V_I4REF(v) ((v)->plVal)
#define V_BOOLREF(v) ((v)->pboolVal)
#define V_BSTRREF(v) ((v)->pbstrVal)
#define V_VARIANTREF(v) ((v)->pvarVal)

// The arguments of IDispatch::Invoke, last argument first in rgvarg; the named
// ones come first and carry their identifiers in rgdispidNamedArgs.
struct DISPPARAMS
{
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO
{
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    PVOID pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

#define DISPID_UNKNOWN (-1)
#define DISPID_VALUE 0
#define DISPID_PROPERTYPUT (-3)

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

// Late-bound access to an object's members by dispatch identifier.
interface IDispatch : public IUnknown
{
    // 1 when the object offers type information through GetTypeInfo, else 0.
    STDMETHOD(GetTypeInfoCount)(UINT* count) PURE;
    STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** typeInfo) PURE;
    // names[0] is a member, the other names are its parameters; member names
    // compare without regard to case. DISP_E_UNKNOWNNAME, with DISPID_UNKNOWN in
    // the places of the names not found, when any name is unknown.
    STDMETHOD(GetIDsOfNames)
    (REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) PURE;
    // riid must be IID_NULL. argError receives the rgvarg index of the argument
    // that could not be coerced.
    STDMETHOD(Invoke)
    (DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
     EXCEPINFO* exception, UINT* argError) PURE;
};
using LPDISPATCH = IDispatch*;

QEL_DECLARE_UUID(IDispatch, "{00020400-0000-0000-C000-000000000046}");

#define IID_IDispatch __uuidof(IDispatch)

inline constexpr GUID IID_NULL{};
inline constexpr GUID GUID_NULL{};

// Type descriptions.

enum TYPEKIND
{
    TKIND_ENUM = 0,
    TKIND_RECORD = 1,
    TKIND_MODULE = 2,
    TKIND_INTERFACE = 3,
    TKIND_DISPATCH = 4,
    TKIND_COCLASS = 5,
};

enum INVOKEKIND
{
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8,
};

enum FUNCKIND
{
    FUNC_DISPATCH = 4,
};

enum SYSKIND
{
    SYS_WIN64 = 3,
};

#define TYPEFLAG_FHIDDEN 0x10
#define TYPEFLAG_FDUAL 0x40
#define TYPEFLAG_FOLEAUTOMATION 0x100
#define TYPEFLAG_FDISPATCHABLE 0x1000

#define PARAMFLAG_NONE 0
#define PARAMFLAG_FIN 0x1
#define PARAMFLAG_FOUT 0x2
#define PARAMFLAG_FRETVAL 0x8

// How a value travels: here vt is the VARIANT type the value has in a call,
// with VT_BYREF for a parameter passed by reference.
struct TYPEDESC
{
    VARTYPE vt;
};

struct PARAMDESC
{
    USHORT wParamFlags;
};

struct ELEMDESC
{
    TYPEDESC tdesc;
    PARAMDESC paramdesc;
};

// One member of a dispatch interface. The parameters are those a caller
// passes in DISPPARAMS; a return value is elemdescFunc (VT_EMPTY for none).
struct FUNCDESC
{
    MEMBERID memid;
    ELEMDESC* lprgelemdescParam;
    FUNCKIND funckind;
    INVOKEKIND invkind;
    SHORT cParams;
    SHORT cParamsOpt;
    ELEMDESC elemdescFunc;
    WORD wFuncFlags;
};

struct TYPEATTR
{
    GUID guid;
    LCID lcid;
    TYPEKIND typekind;
    WORD cFuncs;
    WORD wTypeFlags;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
};

struct TLIBATTR
{
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

// The description of one interface or class of a type library.
interface ITypeInfo : public IUnknown
{
    STDMETHOD(GetTypeAttr)(TYPEATTR** attributes) PURE;
    STDMETHOD_(void, ReleaseTypeAttr)(TYPEATTR* attributes) PURE;
    // The member at an index from 0 to cFuncs - 1.
    STDMETHOD(GetFuncDesc)(UINT index, FUNCDESC** description) PURE;
    STDMETHOD_(void, ReleaseFuncDesc)(FUNCDESC* description) PURE;
    // As IDispatch::GetIDsOfNames.
    STDMETHOD(GetIDsOfNames)(LPOLESTR* names, UINT count, MEMBERID* ids) PURE;
    // MEMBERID_NIL for the type itself; any out argument may be null.
    STDMETHOD(GetDocumentation)
    (MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) PURE;
    STDMETHOD(GetContainingTypeLib)(ITypeLib** library, UINT* index) PURE;
};

#define MEMBERID_NIL DISPID_UNKNOWN

// A type library: named, versioned descriptions of interfaces and classes.
interface ITypeLib : public IUnknown
{
    STDMETHOD_(UINT, GetTypeInfoCount)() PURE;
    STDMETHOD(GetTypeInfo)(UINT index, ITypeInfo** typeInfo) PURE;
    // TYPE_E_ELEMENTNOTFOUND when the library describes no type of that identifier.
    STDMETHOD(GetTypeInfoOfGuid)(REFGUID guid, ITypeInfo** typeInfo) PURE;
    STDMETHOD(GetLibAttr)(TLIBATTR** attributes) PURE;
    STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* attributes) PURE;
    // index -1 documents the library itself.
    STDMETHOD(GetDocumentation)
    (INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) PURE;
};

QEL_DECLARE_UUID(ITypeInfo, "{00020401-0000-0000-C000-000000000046}");
QEL_DECLARE_UUID(ITypeLib, "{00020402-0000-0000-C000-000000000046}");
