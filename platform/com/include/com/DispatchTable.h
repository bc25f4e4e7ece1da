// Dispatch tables: the members of a dual interface as IDispatch reaches them.
//
// A dual interface lists its members once, next to its declaration:
//
//     template <>
//     struct com::DispatchTable<IGreeter>
//     {
//         static constexpr com::DispatchMember kMembers[] = {
//             com::Method<&IGreeter::Greet, VT_BSTR>(1, L"Greet"),
//             com::PropertyGet<&IGreeter::GetCount, VT_I4>(2, L"Count"),
//         };
//     };
//
// Each entry names the C++ method, its dispatch identifier and name, and the
// VARIANT type of every argument a caller passes (VT_BYREF for a parameter
// passed by reference); the compiler checks them against the method's own
// parameter types. Method and PropertyPut pass every C++ parameter as an
// argument; MethodWithResult and PropertyGet give the last C++ parameter (a
// pointer) to the caller as the call's result, of the type named first.
//
// The same table answers GetIDsOfNames (names compare without regard to case),
// dispatches Invoke (InvokeMember) and describes the interface for its type
// library (DescribeInterface).
#pragma once

#include <com/ConvertedArguments.h>
#include <com/TypeCatalogue.h>

#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

namespace com
{
struct DispatchMember
{
    DISPID id;
    const wchar_t* name;
    INVOKEKIND kind;
    const VARTYPE* parameters;
    UINT parameterCount;
    VARTYPE result;
    const wchar_t* helpString;
    // object is the interface pointer, cast to void*.
    HRESULT (*invoke)(void* object, ConvertedArguments& arguments, VARIANT* result);
};

template <class Interface>
struct DispatchTable; // specialised for every dual interface

// How a C++ parameter type receives a converted argument: the VARIANT types it
// takes, and the value.
template <class T>
struct ArgumentType;

template <class T, VARTYPE... Types>
struct ArgumentTypeOf
{
    static constexpr bool Accepts(VARTYPE type) { return ((type == Types) || ...); }
    static T Get(VARIANT& value)
    {
        T result;
        std::memcpy(&result, &value.llVal, sizeof result);
        return result;
    }
};

template <>
struct ArgumentType<LONG> : ArgumentTypeOf<LONG, VT_I4, VT_INT>
{
};
// VARIANT_BOOL is a SHORT.
template <>
struct ArgumentType<SHORT> : ArgumentTypeOf<SHORT, VT_I2, VT_BOOL>
{
};
template <>
struct ArgumentType<LONGLONG> : ArgumentTypeOf<LONGLONG, VT_I8>
{
};
template <>
struct ArgumentType<BYTE> : ArgumentTypeOf<BYTE, VT_UI1>
{
};
template <>
struct ArgumentType<USHORT> : ArgumentTypeOf<USHORT, VT_UI2>
{
};
template <>
struct ArgumentType<ULONG> : ArgumentTypeOf<ULONG, VT_UI4, VT_UINT>
{
};
template <>
struct ArgumentType<ULONGLONG> : ArgumentTypeOf<ULONGLONG, VT_UI8>
{
};
template <>
struct ArgumentType<FLOAT> : ArgumentTypeOf<FLOAT, VT_R4>
{
};
template <>
struct ArgumentType<DOUBLE> : ArgumentTypeOf<DOUBLE, VT_R8, VT_DATE>
{
};
template <>
struct ArgumentType<BSTR> : ArgumentTypeOf<BSTR, VT_BSTR>
{
};
template <>
struct ArgumentType<IUnknown*> : ArgumentTypeOf<IUnknown*, VT_UNKNOWN>
{
};
template <>
struct ArgumentType<IDispatch*> : ArgumentTypeOf<IDispatch*, VT_DISPATCH>
{
};
template <>
struct ArgumentType<SAFEARRAY*>
{
    static constexpr bool Accepts(VARTYPE type)
    {
        return (type & VT_ARRAY) != 0 && (type & VT_BYREF) == 0;
    }
    static SAFEARRAY* Get(VARIANT& value) { return value.parray; }
};
// A VARIANT parameter takes the caller's argument as it is.
template <>
struct ArgumentType<VARIANT>
{
    static constexpr bool Accepts(VARTYPE type) { return type == VT_VARIANT; }
    static VARIANT Get(VARIANT& value) { return value; }
};
// A pointer to any of the above is a by-reference parameter.
template <class T>
struct ArgumentType<T*>
{
    static constexpr bool Accepts(VARTYPE type)
    {
        return (type & VT_BYREF) != 0 && ArgumentType<T>::Accepts(type & ~VT_BYREF);
    }
    static T* Get(VARIANT& value) { return static_cast<T*>(value.byref); }
};

// How a value a member gives back becomes the call's result; the caller's
// result VARIANT takes it over, or it is freed when the caller wants none.
template <class T>
struct ResultType
{
    static constexpr bool Accepts(VARTYPE type)
    {
        return (type & VT_BYREF) == 0 && type != VT_VARIANT && ArgumentType<T>::Accepts(type);
    }
    static void Give(T& value, VARTYPE type, VARIANT* result)
    {
        VARIANT made;
        VariantInit(&made);
        made.vt = type;
        std::memcpy(&made.llVal, &value, sizeof value);
        if (result == nullptr)
            VariantClear(&made);
        else
            *result = made;
    }
};

template <>
struct ResultType<VARIANT>
{
    static constexpr bool Accepts(VARTYPE type) { return type == VT_VARIANT; }
    static void Give(VARIANT& value, VARTYPE, VARIANT* result)
    {
        if (result == nullptr)
            VariantClear(&value);
        else
            *result = value;
    }
};

template <class F>
struct MemberFunction;

template <class C, class... Arguments>
struct MemberFunction<HRESULT (C::*)(Arguments...)>
{
    using Class = C;
    using ArgumentTuple = std::tuple<Arguments...>;
    static constexpr std::size_t kArity = sizeof...(Arguments);
};

template <VARTYPE... Types>
struct TypeList
{
    static constexpr VARTYPE kValues[sizeof...(Types) + 1] = {Types..., VT_EMPTY};
};

namespace detail
{
template <auto Member, bool WithResult, VARTYPE Result, std::size_t... Index>
HRESULT Call(void* object, ConvertedArguments& arguments, VARIANT* result,
             std::index_sequence<Index...>)
{
    using Function = MemberFunction<decltype(Member)>;
    using Arguments = typename Function::ArgumentTuple;
    auto* self = static_cast<typename Function::Class*>(object);
    if constexpr (WithResult)
    {
        using Value = std::remove_pointer_t<std::tuple_element_t<sizeof...(Index), Arguments>>;
        Value value{};
        const HRESULT hr = (self->*Member)(
            ArgumentType<std::tuple_element_t<Index, Arguments>>::Get(arguments[Index])..., &value);
        if (SUCCEEDED(hr))
            ResultType<Value>::Give(value, Result, result);
        return hr;
    }
    else
        return (self->*Member)(
            ArgumentType<std::tuple_element_t<Index, Arguments>>::Get(arguments[Index])...);
}

template <auto Member, bool WithResult, VARTYPE Result, VARTYPE... Parameters>
HRESULT Invoke(void* object, ConvertedArguments& arguments, VARIANT* result)
{
    return Call<Member, WithResult, Result>(object, arguments, result,
                                            std::make_index_sequence<sizeof...(Parameters)>());
}

template <class Arguments, VARTYPE... Parameters, std::size_t... Index>
constexpr bool ParametersMatch(std::index_sequence<Index...>)
{
    [[maybe_unused]] constexpr VARTYPE types[] = {Parameters..., VT_EMPTY};
    return (ArgumentType<std::tuple_element_t<Index, Arguments>>::Accepts(types[Index]) && ...);
}

template <auto Member, bool WithResult, VARTYPE Result, VARTYPE... Parameters>
constexpr DispatchMember MakeMember(DISPID id, const wchar_t* name, INVOKEKIND kind,
                                    const wchar_t* help)
{
    using Function = MemberFunction<decltype(Member)>;
    using Arguments = typename Function::ArgumentTuple;
    static_assert(Function::kArity == sizeof...(Parameters) + (WithResult ? 1 : 0),
                  "the dispatch entry lists another number of parameters than the method has");
    static_assert(ParametersMatch<Arguments, Parameters...>(
                      std::make_index_sequence<sizeof...(Parameters)>()),
                  "a parameter's VARIANT type does not fit its C++ type");
    if constexpr (WithResult)
    {
        using Last = std::tuple_element_t<sizeof...(Parameters), Arguments>;
        static_assert(std::is_pointer_v<Last> &&
                          ResultType<std::remove_pointer_t<Last>>::Accepts(Result),
                      "the result's VARIANT type does not fit the method's last parameter");
    }
    return {id,
            name,
            kind,
            TypeList<Parameters...>::kValues,
            sizeof...(Parameters),
            WithResult ? Result : static_cast<VARTYPE>(VT_EMPTY),
            help,
            &Invoke<Member, WithResult, Result, Parameters...>};
}
} // namespace detail

template <auto Member, VARTYPE... Parameters>
constexpr DispatchMember Method(DISPID id, const wchar_t* name, const wchar_t* help = L"")
{
    return detail::MakeMember<Member, false, VT_EMPTY, Parameters...>(id, name, INVOKE_FUNC, help);
}

template <auto Member, VARTYPE Result, VARTYPE... Parameters>
constexpr DispatchMember MethodWithResult(DISPID id, const wchar_t* name, const wchar_t* help = L"")
{
    return detail::MakeMember<Member, true, Result, Parameters...>(id, name, INVOKE_FUNC, help);
}

template <auto Member, VARTYPE Result, VARTYPE... Parameters>
constexpr DispatchMember PropertyGet(DISPID id, const wchar_t* name, const wchar_t* help = L"")
{
    return detail::MakeMember<Member, true, Result, Parameters...>(id, name, INVOKE_PROPERTYGET,
                                                                   help);
}

template <auto Member, VARTYPE... Parameters>
constexpr DispatchMember PropertyPut(DISPID id, const wchar_t* name, const wchar_t* help = L"")
{
    return detail::MakeMember<Member, false, VT_EMPTY, Parameters...>(id, name, INVOKE_PROPERTYPUT,
                                                                      help);
}

// IDispatch::GetIDsOfNames over a table.
COMBASEAPI HRESULT GetMemberIds(std::span<const DispatchMember> members, LPOLESTR* names,
                                UINT count, DISPID* ids);

// IDispatch::Invoke over a table, object being the interface pointer cast to
// void*: DISP_E_MEMBERNOTFOUND for an identifier the table lacks or a kind of
// access the member does not offer (a method answers DISPATCH_METHOD and
// DISPATCH_PROPERTYGET); the failures of ConvertedArguments::Convert; else what
// the member returns. By-reference arguments are written back after the call.
COMBASEAPI HRESULT InvokeMember(std::span<const DispatchMember> members, void* object, DISPID id,
                                WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argError);

// The description of the interface for its type library.
COMBASEAPI InterfaceDescription DescribeInterface(std::span<const DispatchMember> members,
                                                  REFIID iid, const wchar_t* name,
                                                  WORD flags = TYPEFLAG_FDUAL |
                                                               TYPEFLAG_FDISPATCHABLE,
                                                  const wchar_t* helpString = L"");

template <class Interface>
InterfaceDescription DescribeInterface(const wchar_t* name, const wchar_t* helpString = L"")
{
    return DescribeInterface(DispatchTable<Interface>::kMembers, __uuidof(Interface), name,
                             TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE, helpString);
}
} // namespace com
