#pragma once

#include "CQelParameter.h"
#include "QelParamTypes.h"
#include "TanvossApi.h"

#include <windows.h>

// One entry of a rule's parameter list: the parameter's type, the string id of its name
// (the key by which rules find it) and the parameter itself, which the entry owns.
class TANVOSS_API CQelParamStorage
{
public:
    CQelParamStorage() = default;
    ~CQelParamStorage();

    // An entry owns its parameter, so entries are never copied.
    CQelParamStorage(const CQelParamStorage&) = delete;
    CQelParamStorage& operator=(const CQelParamStorage&) = delete;

    // Both take a source entry of the same type, 1 to 7, each entry holding a parameter.
    // AssignParameter assigns the source's parameter to this one; UpdateParameter copies it
    // only when the two differ (never for bool and date-time) and tells whether they did.
    void AssignParameter(const CQelParamStorage& source);
    bool UpdateParameter(const CQelParamStorage& source);

    Type_e m_type = Type_None;
    LONG m_nameId = 0;
    bool m_flag = false;
    CQelParameterBase* m_pParameter = nullptr;
};
