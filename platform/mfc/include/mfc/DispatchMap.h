// Dispatch maps and event maps: the members an automation object answers through
// IDispatch, and the events a control fires. Each class lists its members in a
// table (BEGIN_DISPATCH_MAP ... END_DISPATCH_MAP); a call goes to the entry of the
// most derived class with that identifier, then to its base classes.
//
// A parameter list is a string of VTS_ codes, one per parameter, first parameter
// first. The C++ member takes each parameter in its own type (LONG for VTS_I4, BOOL
// for VTS_BOOL, LONGLONG for VTS_I8, LPCWSTR for VTS_BSTR, LONG* for VTS_PI4,
// VARIANT_BOOL* for VTS_PBOOL) and returns the result type (void for VT_EMPTY).
#pragma once

#include <com/ConvertedArguments.h>
#include <oaidl.h>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

class CCmdTarget;

// A VTS_ code is a VARTYPE; this bit marks a parameter passed by reference.
#define VT_MFCBYREF 0x40

#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"
#define VTS_BOOL "\x0B"
#define VTS_I8 "\x14"
#define VTS_PI4 "\x43"
#define VTS_PBOOL "\x4B"
#define VTS_PI8 "\x54"

#define EVENT_PARAM(vtsParams) reinterpret_cast<const BYTE*>(vtsParams)

struct AFX_DISPMAP_ENTRY
{
    LPCWSTR lpszName;
    DISPID lDispID;
    const BYTE* pbParams; // VTS_ codes, null-terminated
    VARTYPE vt;           // the result's type, VT_EMPTY for none
    // Calls the member with arguments already converted to the parameters' types.
    HRESULT (*pfn)(CCmdTarget* target, com::ConvertedArguments& arguments, VARIANT* result);
};

struct AFX_DISPMAP
{
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

struct AFX_EVENTMAP_ENTRY
{
    LPCWSTR lpszName;
    DISPID dispid;
    const BYTE* pbParams;
};

struct AFX_EVENTMAP
{
    const AFX_EVENTMAP* (*pfnGetBaseMap)();
    const AFX_EVENTMAP_ENTRY* lpEntries;
};

namespace afx_dispatch
{
// The parameter types of a VTS_ string as VARIANT types (VT_BYREF for by reference).
inline VARTYPE TypeOfCode(BYTE code)
{
    return (code & VT_MFCBYREF) != 0 ? static_cast<VARTYPE>((code & ~VT_MFCBYREF) | VT_BYREF)
                                     : static_cast<VARTYPE>(code);
}

// The number of parameters a VTS_ string gives; none for a null string.
inline std::size_t CodeCount(const BYTE* codes)
{
    std::size_t count = 0;
    while (codes != nullptr && codes[count] != 0)
        ++count;
    return count;
}

template <class T>
T Argument(VARIANT& value)
{
    if constexpr (std::is_pointer_v<T>)
    {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, wchar_t>)
            return value.bstrVal;
        else
            return static_cast<T>(value.byref);
    }
    else if constexpr (sizeof(T) == sizeof(LONGLONG))
        return static_cast<T>(value.llVal);
    else
    {
        if (value.vt == VT_BOOL)
            return value.boolVal != 0 ? TRUE : FALSE;
        if (value.vt == VT_I2)
            return static_cast<T>(value.iVal);
        return static_cast<T>(value.lVal);
    }
}

template <class R>
void GiveResult(R value, VARTYPE type, VARIANT* result)
{
    VARIANT made;
    VariantInit(&made);
    made.vt = type;
    if constexpr (std::is_pointer_v<R>)
        made.bstrVal = value;
    else if constexpr (sizeof(R) == sizeof(LONGLONG))
        made.llVal = value;
    else if (type == VT_BOOL)
        made.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    else
        made.lVal = static_cast<LONG>(value);
    if (result != nullptr)
        *result = made;
    else
        VariantClear(&made);
}

template <class F>
struct Member;

template <class C, class R, class... Arguments>
struct Member<R (C::*)(Arguments...)>
{
    using Class = C;
    using Result = R;
    using ArgumentTuple = std::tuple<Arguments...>;
    static constexpr std::size_t kArity = sizeof...(Arguments);
};

template <auto Function, VARTYPE ResultType, std::size_t... Index>
HRESULT Call(CCmdTarget* target, com::ConvertedArguments& arguments, VARIANT* result,
             std::index_sequence<Index...>)
{
    using Traits = Member<decltype(Function)>;
    using Arguments = typename Traits::ArgumentTuple;
    auto* self = static_cast<typename Traits::Class*>(target);
    if constexpr (std::is_void_v<typename Traits::Result>)
        (self->*Function)(Argument<std::tuple_element_t<Index, Arguments>>(arguments[Index])...);
    else
        GiveResult<typename Traits::Result>(
            (self->*Function)(
                Argument<std::tuple_element_t<Index, Arguments>>(arguments[Index])...),
            ResultType, result);
    return S_OK;
}

template <auto Function, VARTYPE ResultType>
HRESULT Invoke(CCmdTarget* target, com::ConvertedArguments& arguments, VARIANT* result)
{
    return Call<Function, ResultType>(
        target, arguments, result, std::make_index_sequence<Member<decltype(Function)>::kArity>());
}

using InvokeFunction = HRESULT (*)(CCmdTarget*, com::ConvertedArguments&, VARIANT*);

// The member's caller, once the compiler has checked that the VTS_ string names as
// many parameters as the member takes.
template <auto Function, VARTYPE ResultType, std::size_t ParameterCount>
constexpr InvokeFunction Checked()
{
    static_assert(Member<decltype(Function)>::kArity == ParameterCount,
                  "the VTS_ string names another number of parameters than the member takes");
    return &Invoke<Function, ResultType>;
}
} // namespace afx_dispatch

#define DECLARE_DISPATCH_MAP()                                                                     \
public:                                                                                            \
    static const AFX_DISPMAP* GetThisDispatchMap();                                                \
    const AFX_DISPMAP* GetDispatchMap() const override;

#define BEGIN_DISPATCH_MAP(theClass, baseClass)                                                    \
    const AFX_DISPMAP* theClass::GetDispatchMap() const                                            \
    {                                                                                              \
        return GetThisDispatchMap();                                                               \
    }                                                                                              \
    const AFX_DISPMAP* theClass::GetThisDispatchMap()                                              \
    {                                                                                              \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {

// The member takes as many parameters as the VTS_ string names.
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams)         \
    {L"" szExternalName, dispid, reinterpret_cast<const BYTE*>(vtsParams), vtRetVal,               \
     afx_dispatch::Checked<&theClass::pfnMember, vtRetVal, sizeof(vtsParams) - 1>()},

#define END_DISPATCH_MAP()                                                                         \
    {                                                                                              \
        nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr                                        \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_DISPMAP dispatchMap = {&TheBaseClass::GetThisDispatchMap,                     \
                                            &_dispatchEntries[0]};                                 \
    return &dispatchMap;                                                                           \
    }

#define DECLARE_EVENT_MAP()                                                                        \
public:                                                                                            \
    static const AFX_EVENTMAP* GetThisEventMap();                                                  \
    const AFX_EVENTMAP* GetEventMap() const override;

#define BEGIN_EVENT_MAP(theClass, baseClass)                                                       \
    const AFX_EVENTMAP* theClass::GetEventMap() const                                              \
    {                                                                                              \
        return GetThisEventMap();                                                                  \
    }                                                                                              \
    const AFX_EVENTMAP* theClass::GetThisEventMap()                                                \
    {                                                                                              \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_EVENTMAP_ENTRY _eventEntries[] = {

// pfnFire names the member that fires the event; the map describes the event.
#define EVENT_CUSTOM_ID(szExternalName, dispid, pfnFire, vtsParams)                                \
    {L"" szExternalName, dispid, reinterpret_cast<const BYTE*>(vtsParams)},

#define END_EVENT_MAP()                                                                            \
    {                                                                                              \
        nullptr, DISPID_UNKNOWN, nullptr                                                           \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_EVENTMAP eventMap = {&TheBaseClass::GetThisEventMap, &_eventEntries[0]};      \
    return &eventMap;                                                                              \
    }
