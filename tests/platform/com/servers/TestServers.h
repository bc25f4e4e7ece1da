// The classes of the test server modules: a working one (counting_server) and
// broken ones (no_class_object_server exports no DllGetClassObject;
// failing_server's class object fails to make its instance).
#pragma once

#include <atlbase.h>
#include <com/DispatchTable.h>
#include <oaidl.h>

interface ICounter : public IDispatch
{
    STDMETHOD(Add)(LONG amount) PURE;
    STDMETHOD(AddWide)(LONGLONG amount) PURE;
    STDMETHOD(GetTotal)(LONG* total) PURE;
    // Doubles *value and adds the old value to the total.
    STDMETHOD(TakeAndDouble)(LONG* value) PURE;
    STDMETHOD(Describe)(BSTR prefix, VARIANT_BOOL loud, BSTR* text) PURE;
    STDMETHOD(GetLimit)(LONG* limit) PURE;
    STDMETHOD(PutLimit)(LONG limit) PURE;
};

QEL_DECLARE_UUID(ICounter, "{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E01}");

inline constexpr CLSID CLSID_Counter = com::guidLiteral("{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E02}");
inline constexpr GUID LIBID_CounterLib = com::guidLiteral("{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E03}");
inline constexpr CLSID CLSID_Failing = com::guidLiteral("{7C2D1E44-5A93-4C6B-9E0F-1B2A3C4D5E04}");

inline constexpr wchar_t kCounterProgId[] = L"QelvaneTest.Counter.1";
inline constexpr wchar_t kCounterIndependentProgId[] = L"QelvaneTest.Counter";
inline constexpr wchar_t kFailingProgId[] = L"QelvaneTest.Failing.1";
// What the failing class's construction returns.
inline constexpr HRESULT kFailingResult = E_ACCESSDENIED;

template <>
struct com::DispatchTable<ICounter>
{
    static constexpr com::DispatchMember kMembers[] = {
        com::Method<&ICounter::Add, VT_I4>(1, L"Add", L"Adds to the total"),
        com::Method<&ICounter::AddWide, VT_I8>(2, L"AddWide"),
        com::MethodWithResult<&ICounter::GetTotal, VT_I4>(3, L"GetTotal"),
        com::Method<&ICounter::TakeAndDouble, VT_I4 | VT_BYREF>(4, L"TakeAndDouble"),
        com::MethodWithResult<&ICounter::Describe, VT_BSTR, VT_BSTR, VT_BOOL>(5, L"Describe"),
        com::PropertyGet<&ICounter::GetLimit, VT_I4>(6, L"Limit"),
        com::PropertyPut<&ICounter::PutLimit, VT_I4>(6, L"Limit"),
    };
};
