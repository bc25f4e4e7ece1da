/*
 * Deletes, copies and updates a parameter through its type tag. Both copying methods apply this
 * entry's tag to the source too, so callers must pair entries of equal type.
 */
#include "CQelParamStorage.h"

#include "ParamTypeDispatch.h"

CQelParamStorage::~CQelParamStorage()
{
    delete m_pParameter;
    m_pParameter = nullptr;
}

void CQelParamStorage::AssignParameter(const CQelParamStorage& source)
{
    ForType(m_type, [&]<Type_e Type>(ParamType<Type>)
            { *ParameterOf<Type>(*this) = *ParameterOf<Type>(source); });
}

bool CQelParamStorage::UpdateParameter(const CQelParamStorage& source)
{
    return ForType(m_type, [&]<Type_e Type>(ParamType<Type>)
                   { return ParameterOf<Type>(*this)->UpdateFrom(*ParameterOf<Type>(source)); });
}
