#include "CQelParamStorage.h"

namespace
{
template <class T>
CQelParameter<T>& ParameterOf(const CQelParamStorage& entry)
{
    return *static_cast<CQelParameter<T>*>(entry.m_pParameter);
}

// Calls action with the value type of the entries' type (a null T* selects it).
template <class Action>
auto ForType(Type_e type, Action action)
{
    using Result = decltype(action(static_cast<int*>(nullptr)));
    switch (type)
    {
    case Type_Int:
        return action(static_cast<int*>(nullptr));
    case Type_Long:
        return action(static_cast<LONG*>(nullptr));
    case Type_Bool:
        return action(static_cast<bool*>(nullptr));
    case Type_Double:
        return action(static_cast<double*>(nullptr));
    case Type_CStringPtr:
        return action(static_cast<CString**>(nullptr));
    case Type_COleDateTimePtr:
        return action(static_cast<COleDateTime**>(nullptr));
    case Type_ColorRef:
        return action(static_cast<COLORREF*>(nullptr));
    default:
        return Result();
    }
}
} // namespace

CQelParamStorage::~CQelParamStorage()
{
    delete m_pParameter;
    m_pParameter = nullptr;
}

void CQelParamStorage::AssignParameter(const CQelParamStorage& source)
{
    ForType(m_type, [&]<class T>(T*) { ParameterOf<T>(*this) = ParameterOf<T>(source); });
}

bool CQelParamStorage::UpdateParameter(const CQelParamStorage& source)
{
    return ForType(m_type, [&]<class T>(T*)
                   { return ParameterOf<T>(*this).UpdateFrom(ParameterOf<T>(source)); });
}
