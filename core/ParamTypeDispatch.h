// The one place that turns the type stored in a parameter list entry into the value type of
// its parameter.
#pragma once

#include "CQelParamStorage.h"
#include "CQelParameter.h"
#include "QelParamTypes.h"

#include <afx.h>
#include <afxdisp.h>
#include <windows.h>

#include <type_traits>

template <Type_e Type>
struct ParamValueOf;
template <>
struct ParamValueOf<Type_Int>
{
    using type = int;
};
template <>
struct ParamValueOf<Type_Long>
{
    using type = LONG;
};
template <>
struct ParamValueOf<Type_Bool>
{
    using type = bool;
};
template <>
struct ParamValueOf<Type_Double>
{
    using type = double;
};
template <>
struct ParamValueOf<Type_CStringPtr>
{
    using type = CString*;
};
template <>
struct ParamValueOf<Type_COleDateTimePtr>
{
    using type = COleDateTime*;
};
template <>
struct ParamValueOf<Type_ColorRef>
{
    using type = COLORREF;
};

// Keyed by the stored type, not by the value type: int and LONG may be the same type.
template <Type_e Type>
using ParamValue = typename ParamValueOf<Type>::type;

// A stored type as an argument known at compile time.
template <Type_e Type>
using ParamType = std::integral_constant<Type_e, Type>;

// Calls action with ParamType<type>; for a type outside the seven, action is not called and
// the result is value-initialized.
template <class Action>
auto ForType(Type_e type, Action action)
{
    using Result = decltype(action(ParamType<Type_Int>()));
    switch (type)
    {
    case Type_Int:
        return action(ParamType<Type_Int>());
    case Type_Long:
        return action(ParamType<Type_Long>());
    case Type_Bool:
        return action(ParamType<Type_Bool>());
    case Type_Double:
        return action(ParamType<Type_Double>());
    case Type_CStringPtr:
        return action(ParamType<Type_CStringPtr>());
    case Type_COleDateTimePtr:
        return action(ParamType<Type_COleDateTimePtr>());
    case Type_ColorRef:
        return action(ParamType<Type_ColorRef>());
    default:
        return Result();
    }
}

inline bool IsKnownType(Type_e type)
{
    return ForType(type, [](auto) { return true; });
}

// The entry's parameter, seen as one of the given stored type.
template <Type_e Type>
CQelParameter<ParamValue<Type>>* ParameterOf(const CQelParamStorage& entry)
{
    return static_cast<CQelParameter<ParamValue<Type>>*>(entry.m_pParameter);
}
